<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Velkor::KeshEditor</name>
    <message>
        <source>Clear breakpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set breakpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all breakpoints</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert keyword...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velkor::KeshDocument</name>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; the file could not be put back as it was and may be incomplete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::Block</name>
    <message>
        <source>buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>horizontal proximity sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ground proximity sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tap detection / tilt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clap detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>timer elapsed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>state filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>motors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>top colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bottom colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>blue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::Compiler</name>
    <message>
        <source>Compilation success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %0: Missing event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %0: Missing action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The event and the state condition in line %0 are the same as in line %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The event in line %0 is the same as in line %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown Pivra error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::EventActionsSet</name>
    <message>
        <source>Loading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in XML source file at %0:%1: cannot create block %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in XML source file at %0:%1: unknown block type %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in XML source file: cannot create block %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in XML source file: unknown block type %0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::ProgramBounds</name>
    <message>
        <source>This program cannot be opened: it has more than %1 lines, more than a program can hold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program cannot be opened: line %1 holds more cards than a line can take (one event card, one state card and at most %2 action cards).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::RovixVisualProgramming</name>
    <message>
        <source>Rovix Visual Programming Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load &amp; Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compilation success.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please add an event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please add an action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Returning to simple mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Returning to simple mode will discard all advanced blocks and state cards.&lt;p&gt;Are you sure you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Pivra document has been modified.&lt;p&gt;Do you want to save the changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Visual Programming Language (Pivra) for the Rovix robot allows to program by associating event and actions blocks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://www.velkor-community.org/rovix/pivra/help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export program as image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image could not be written to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is incompatible with this version of RovixPivra. It might not work correctly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incompatible Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>program</source>
        <comment>file name proposed for an exported image</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A program holds at most %1 lines; no line was added.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::Scene</name>
    <message numerus="yes">
        <source>%n rows could not be read completely:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::SnapshotWriter</name>
    <message>
        <source>A visual program for the Rovix robot: each row is an event card followed by the actions it starts.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivraApplication</name>
    <message>
        <source>Save Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to Rovix...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velkor ver. %0 (build %1/protocol %2);</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+f</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to Rovix lost... make sure Rovix is on and connect the USB cable/dongle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[modified] </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[not connected]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 %1 %2 - Rovix Visual Programming Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The script could not be saved to %0: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in XML source file: %0 at line %1, column %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Rovix Pivra data were found in the script file, file ignored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %0 is %1, more than any script needs; file ignored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %0 could not be read: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XmlInput</name>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>elements nested deeper than %1 levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entity definitions are not accepted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>larger than %1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an element with more than %1 attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>encoding %1 is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>declares encoding %1 but is not written in it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>attribute declarations are not accepted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an element declaration nested deeper than %1 levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bytes not valid in encoding %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tovra::LinkNotOpenedMessage</name>
    <message>
        <source>Link not opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program on this computer could open %1. Install a web browser, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

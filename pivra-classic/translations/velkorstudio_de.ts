<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Velkor::KeshEditor</name>
    <message>
        <source>Clear breakpoint</source>
        <translation>Haltepunkt entfernen</translation>
    </message>
    <message>
        <source>Set breakpoint</source>
        <translation>Haltepunkt setzen</translation>
    </message>
    <message>
        <source>Clear all breakpoints</source>
        <translation>Alle Haltepunkte entfernen</translation>
    </message>
    <message>
        <source>Insert keyword...</source>
        <translation>Schlüsselwort einfügen...</translation>
    </message>
</context>
<context>
    <name>Velkor::KeshDocument</name>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1; the file could not be put back as it was and may be incomplete</source>
        <translation>%1; die Datei konnte nicht in ihren vorherigen Zustand zurückversetzt werden und ist möglicherweise unvollständig</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::Block</name>
    <message>
        <source>buttons</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>horizontal proximity sensors</source>
        <translation>horizontale Abstandssensoren</translation>
    </message>
    <message>
        <source>ground proximity sensors</source>
        <translation>Abstandssensoren zum Boden</translation>
    </message>
    <message>
        <source>tap detection / tilt</source>
        <translation>Antippen / Neigung</translation>
    </message>
    <message>
        <source>clap detection</source>
        <translation>Klatschen erkennen</translation>
    </message>
    <message>
        <source>timer elapsed</source>
        <translation>Timer abgelaufen</translation>
    </message>
    <message>
        <source>state filter</source>
        <translation>Zustandsfilter</translation>
    </message>
    <message>
        <source>motors</source>
        <translation>Motoren</translation>
    </message>
    <message>
        <source>top colour</source>
        <translation>Farbe oben</translation>
    </message>
    <message>
        <source>bottom colour</source>
        <translation>Farbe unten</translation>
    </message>
    <message>
        <source>music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>state</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>left</source>
        <translation>links</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rot</translation>
    </message>
    <message>
        <source>green</source>
        <translation>grün</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blau</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::Compiler</name>
    <message>
        <source>Compilation success</source>
        <translation>Kompilierung erfolgreich</translation>
    </message>
    <message>
        <source>Line %0: Missing event</source>
        <translation>Zeile %0: Ereignis fehlt</translation>
    </message>
    <message>
        <source>Line %0: Missing action</source>
        <translation>Zeile %0: Aktion fehlt</translation>
    </message>
    <message>
        <source>The event and the state condition in line %0 are the same as in line %1</source>
        <translation>Zeile %0 hat dasselbe Ereignis und dieselbe Zustandsbedingung wie Zeile %1</translation>
    </message>
    <message>
        <source>The event in line %0 is the same as in line %1</source>
        <translation>Zeile %0 hat dasselbe Ereignis wie Zeile %1</translation>
    </message>
    <message>
        <source>Unknown Pivra error</source>
        <translation>Unbekannter Pivra-Fehler</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::EventActionsSet</name>
    <message>
        <source>Loading</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Error in XML source file at %0:%1: cannot create block %2</source>
        <translation>Fehler in der XML-Datei bei %0:%1: Karte %2 kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Error in XML source file at %0:%1: unknown block type %2</source>
        <translation>Fehler in der XML-Datei bei %0:%1: unbekannter Kartentyp %2</translation>
    </message>
    <message>
        <source>Error in XML source file: cannot create block %0</source>
        <translation>Fehler in der XML-Datei: Karte %0 kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Error in XML source file: unknown block type %0</source>
        <translation>Fehler in der XML-Datei: unbekannter Kartentyp %0</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::ProgramBounds</name>
    <message>
        <source>This program cannot be opened: it has more than %1 lines, more than a program can hold.</source>
        <translation>Dieses Programm kann nicht geöffnet werden: Es hat mehr als %1 Zeilen, mehr als ein Programm fassen kann.</translation>
    </message>
    <message>
        <source>This program cannot be opened: line %1 holds more cards than a line can take (one event card, one state card and at most %2 action cards).</source>
        <translation>Dieses Programm kann nicht geöffnet werden: Zeile %1 enthält mehr Karten, als eine Zeile aufnehmen kann (eine Ereigniskarte, eine Zustandskarte und höchstens %2 Aktionskarten).</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::RovixVisualProgramming</name>
    <message>
        <source>Rovix Visual Programming Language</source>
        <translation>Visuelle Programmiersprache für Rovix</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Load &amp; Run</source>
        <translation>Laden &amp; Ausführen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Advanced mode</source>
        <translation>Erweiterter Modus</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Bildschirmfoto</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Ereignisse</translation>
    </message>
    <message>
        <source>Compilation success.</source>
        <translation>Kompilierung erfolgreich.</translation>
    </message>
    <message>
        <source>show line</source>
        <translation>Zeile zeigen</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Please add an event</source>
        <translation>Bitte ein Ereignis hinzufügen</translation>
    </message>
    <message>
        <source>Please add an action</source>
        <translation>Bitte eine Aktion hinzufügen</translation>
    </message>
    <message>
        <source>Returning to simple mode</source>
        <translation>Zurück zum einfachen Modus</translation>
    </message>
    <message>
        <source>Returning to simple mode will discard all advanced blocks and state cards.&lt;p&gt;Are you sure you want to continue?</source>
        <translation>Beim Zurückkehren zum einfachen Modus werden alle erweiterten Karten und Zustandskarten entfernt.&lt;p&gt;Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The Pivra document has been modified.&lt;p&gt;Do you want to save the changes?</source>
        <translation>Das Pivra-Dokument wurde geändert.&lt;p&gt;Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>The Visual Programming Language (Pivra) for the Rovix robot allows to program by associating event and actions blocks.</source>
        <translation>Mit der visuellen Programmiersprache Pivra programmiert man den Roboter Rovix, indem man Ereigniskarten mit Aktionskarten verbindet.</translation>
    </message>
    <message>
        <source>https://www.velkor-community.org/rovix/pivra/help</source>
        <translation>https://www.velkor-community.org/rovix/pivra/help</translation>
    </message>
    <message>
        <source>Export program as image</source>
        <translation>Programm als Bild exportieren</translation>
    </message>
    <message>
        <source>The image could not be written to %1: %2.</source>
        <translation>Das Bild konnte nicht in %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>This file is incompatible with this version of RovixPivra. It might not work correctly.</source>
        <translation>Diese Datei ist mit dieser Version von RovixPivra nicht kompatibel. Sie funktioniert möglicherweise nicht richtig.</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Incompatible Version</source>
        <translation>Inkompatible Version</translation>
    </message>
    <message>
        <source>program</source>
        <comment>file name proposed for an exported image</comment>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Too many lines</source>
        <translation>Zu viele Zeilen</translation>
    </message>
    <message>
        <source>A program holds at most %1 lines; no line was added.</source>
        <translation>Ein Programm hat höchstens %1 Zeilen; es wurde keine Zeile hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::Scene</name>
    <message numerus="yes">
        <source>%n rows could not be read completely:</source>
        <translation>
            <numerusform>%n Zeile konnte nicht vollständig gelesen werden:</numerusform>
            <numerusform>%n Zeilen konnten nicht vollständig gelesen werden:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation>
            <numerusform>und %n weitere.</numerusform>
            <numerusform>und %n weitere.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::SnapshotWriter</name>
    <message>
        <source>A visual program for the Rovix robot: each row is an event card followed by the actions it starts.</source>
        <translation>Ein visuelles Programm für den Roboter Rovix: Jede Zeile ist eine Ereigniskarte, gefolgt von den Aktionen, die sie auslöst.</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivraApplication</name>
    <message>
        <source>Save Script</source>
        <translation>Skript speichern</translation>
    </message>
    <message>
        <source>Open Script</source>
        <translation>Skript öffnen</translation>
    </message>
    <message>
        <source>Connecting to Rovix...</source>
        <translation>Verbindung mit Rovix wird hergestellt...</translation>
    </message>
    <message>
        <source>Velkor ver. %0 (build %1/protocol %2);</source>
        <translation>Velkor Version %0 (Build %1/Protokoll %2);</translation>
    </message>
    <message>
        <source>Ctrl+f</source>
        <translation>Ctrl+f</translation>
    </message>
    <message>
        <source>Connection to Rovix lost... make sure Rovix is on and connect the USB cable/dongle</source>
        <translation>Verbindung zu Rovix verloren... Rovix einschalten und das USB-Kabel bzw. den Dongle anschließen</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>[modified] </source>
        <translation>[geändert] </translation>
    </message>
    <message>
        <source>on %1</source>
        <translation>auf %1</translation>
    </message>
    <message>
        <source>[not connected]</source>
        <translation>[nicht verbunden]</translation>
    </message>
    <message>
        <source>%0 %1 %2 - Rovix Visual Programming Language</source>
        <translation>%0 %1 %2 - Visuelle Programmiersprache für Rovix</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>The script could not be saved to %0: %1</source>
        <translation>Das Skript konnte nicht in %0 gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Error in XML source file: %0 at line %1, column %2</source>
        <translation>Fehler in der XML-Datei: %0 in Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>No Rovix Pivra data were found in the script file, file ignored.</source>
        <translation>Die Skriptdatei enthält keine Rovix-Pivra-Daten, Datei ignoriert.</translation>
    </message>
    <message>
        <source>The file %0 is %1, more than any script needs; file ignored.</source>
        <translation>Die Datei %0 ist %1, mehr als ein Skript je braucht; Datei ignoriert.</translation>
    </message>
    <message>
        <source>The file %0 could not be read: %1.</source>
        <translation>Die Datei %0 konnte nicht gelesen werden: %1.</translation>
    </message>
</context>
<context>
    <name>XmlInput</name>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>elements nested deeper than %1 levels</source>
        <translation>Elemente tiefer als %1 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>entity definitions are not accepted</source>
        <translation>Entity-Definitionen werden nicht angenommen</translation>
    </message>
    <message>
        <source>larger than %1 MiB</source>
        <translation>größer als %1 MiB</translation>
    </message>
    <message>
        <source>an element with more than %1 attributes</source>
        <translation>ein Element mit mehr als %1 Attributen</translation>
    </message>
    <message>
        <source>encoding %1 is not supported</source>
        <translation>die Kodierung %1 wird nicht unterstützt</translation>
    </message>
    <message>
        <source>declares encoding %1 but is not written in it</source>
        <translation>deklariert die Kodierung %1, ist aber nicht darin geschrieben</translation>
    </message>
    <message>
        <source>attribute declarations are not accepted</source>
        <translation>Attribut-Deklarationen werden nicht angenommen</translation>
    </message>
    <message>
        <source>an element declaration nested deeper than %1 levels</source>
        <translation>eine Element-Deklaration tiefer als %1 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>bytes not valid in encoding %1</source>
        <translation>in der Kodierung %1 ungültige Bytes</translation>
    </message>
</context>
<context>
    <name>tovra::LinkNotOpenedMessage</name>
    <message>
        <source>Link not opened</source>
        <translation>Link nicht geöffnet</translation>
    </message>
    <message>
        <source>No program on this computer could open %1. Install a web browser, then try again.</source>
        <translation>Kein Programm auf diesem Computer konnte %1 öffnen. Installieren Sie einen Webbrowser und versuchen Sie es erneut.</translation>
    </message>
</context>
</TS>

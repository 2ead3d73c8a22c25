<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>ApplicationSelectionView</name>
    <message>
        <source>&lt;div align=&apos;center&apos; style=&apos;font-size:24px&apos;&gt;Welcome to Rovix Suite&lt;/div&gt;&lt;div style=&apos;font-size:16px&apos;&gt;Choose your programming language to learn with Rovix&lt;/div&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rovix Suite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br/&gt; Local connection </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discovery service enabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Applications</name>
    <message>
        <source>url-install-thonny-mac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>url-install-thonny-linux</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Rovix Suite</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RovixSelectionDeviceDelegate</name>
    <message>
        <source>A new firmware is available!
Click to install it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new firmware is available!
Connect the robot with a usb cable to install it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This device cannot be selected because it is in a group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This device is not compatible with %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This device cannot be selected because it is already being used</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RovixSelectionView</name>
    <message>
        <source>%1 could not be started. Check that it is installed, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect a Rovix or &lt;a href=&apos;#&apos;&gt;launch a simulator&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make Sure Rovix Suite is launched on a relay computer. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be installed and started outside Rovix Suite.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not installed on your computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No robot found because the Avahi Daemon is missing or not running. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No robot found because the Bonjour service is missing or not running. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch with %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program with %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tovra::Launcher</name>
    <message>
        <source>Save %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

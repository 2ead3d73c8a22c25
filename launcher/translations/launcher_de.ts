<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ApplicationSelectionView</name>
    <message>
        <source>&lt;div align=&apos;center&apos; style=&apos;font-size:24px&apos;&gt;Welcome to Rovix Suite&lt;/div&gt;&lt;div style=&apos;font-size:16px&apos;&gt;Choose your programming language to learn with Rovix&lt;/div&gt;</source>
        <translation>&lt;div align=&apos;center&apos; style=&apos;font-size:24px&apos;&gt;Willkommen bei Rovix Suite&lt;/div&gt;&lt;div style=&apos;font-size:16px&apos;&gt;Wählen Sie die Programmiersprache, mit der Sie mit Rovix lernen möchten&lt;/div&gt;</translation>
    </message>
    <message>
        <source>Rovix Suite</source>
        <translation>Rovix Suite</translation>
    </message>
    <message>
        <source>&lt;br/&gt; Local connection </source>
        <translation>&lt;br/&gt; Lokale Verbindung </translation>
    </message>
    <message>
        <source>Discovery service enabled</source>
        <translation>Erkennungsdienst aktiviert</translation>
    </message>
</context>
<context>
    <name>Applications</name>
    <message>
        <source>url-install-thonny-mac</source>
        <translation>install-thonny.html</translation>
    </message>
    <message>
        <source>url-install-thonny-linux</source>
        <translation>install-thonny.html</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Rovix Suite</source>
        <translation>Rovix Suite</translation>
    </message>
</context>
<context>
    <name>RovixSelectionDeviceDelegate</name>
    <message>
        <source>A new firmware is available!
Click to install it</source>
        <translation>Eine neue Firmware ist verfügbar!
Klicken Sie, um sie zu installieren</translation>
    </message>
    <message>
        <source>A new firmware is available!
Connect the robot with a usb cable to install it</source>
        <translation>Eine neue Firmware ist verfügbar!
Verbinden Sie den Roboter mit einem USB-Kabel, um sie zu installieren</translation>
    </message>
    <message>
        <source>%1 on this computer</source>
        <translation>%1 auf diesem Computer</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>This device cannot be selected because it is in a group</source>
        <translation>Dieses Gerät kann nicht ausgewählt werden, weil es zu einer Gruppe gehört</translation>
    </message>
    <message>
        <source>This device is not compatible with %1</source>
        <translation>Dieses Gerät ist nicht mit %1 kompatibel</translation>
    </message>
    <message>
        <source>This device cannot be selected because it is already being used</source>
        <translation>Dieses Gerät kann nicht ausgewählt werden, weil es bereits verwendet wird</translation>
    </message>
</context>
<context>
    <name>RovixSelectionView</name>
    <message>
        <source>%1 could not be started. Check that it is installed, then try again.</source>
        <translation>%1 konnte nicht gestartet werden. Prüfen Sie, ob es installiert ist, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Connect a Rovix or &lt;a href=&apos;#&apos;&gt;launch a simulator&lt;/a&gt;</source>
        <translation>Verbinden Sie einen Rovix oder &lt;a href=&apos;#&apos;&gt;starten Sie einen Simulator&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Make Sure Rovix Suite is launched on a relay computer. </source>
        <translation>Stellen Sie sicher, dass Rovix Suite auf einem Vermittlungscomputer läuft. </translation>
    </message>
    <message>
        <source>%1 must be installed and started outside Rovix Suite.</source>
        <translation>%1 muss außerhalb von Rovix Suite installiert und gestartet werden.</translation>
    </message>
    <message>
        <source>%1 is not installed on your computer.</source>
        <translation>%1 ist auf Ihrem Computer nicht installiert.</translation>
    </message>
    <message>
        <source>No robot found because the Avahi Daemon is missing or not running. </source>
        <translation>Kein Roboter gefunden, weil der Avahi-Dienst fehlt oder nicht läuft. </translation>
    </message>
    <message>
        <source>No robot found because the Bonjour service is missing or not running. </source>
        <translation>Kein Roboter gefunden, weil der Bonjour-Dienst fehlt oder nicht läuft. </translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation>Fehlerbehebung</translation>
    </message>
    <message>
        <source>Install %1</source>
        <translation>%1 installieren</translation>
    </message>
    <message>
        <source>Watch with %1</source>
        <translation>Mit %1 beobachten</translation>
    </message>
    <message>
        <source>Program with %1</source>
        <translation>Mit %1 programmieren</translation>
    </message>
</context>
<context>
    <name>tovra::Launcher</name>
    <message>
        <source>Save %1</source>
        <translation>%1 speichern</translation>
    </message>
</context>
</TS>

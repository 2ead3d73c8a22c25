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
    <name>FirmwareUpdateDialog</name>
    <message>
        <source>Update Firmware?</source>
        <translation>Firmware aktualisieren?</translation>
    </message>
    <message>
        <source>Install Firmware %1 on %2?</source>
        <translation>Firmware %1 auf %2 installieren?</translation>
    </message>
    <message>
        <source>This should only take a few seconds.
Do not unplug the device while the update is in progress.</source>
        <translation>Das dauert nur wenige Sekunden.
Trennen Sie das Gerät nicht, solange die Aktualisierung läuft.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateFailedDialog</name>
    <message>
        <source>Firmware not updated</source>
        <translation>Firmware nicht aktualisiert</translation>
    </message>
    <message>
        <source>%1 is in use by another program, so its firmware was not updated.</source>
        <translation>%1 wird von einem anderen Programm verwendet, daher wurde seine Firmware nicht aktualisiert.</translation>
    </message>
    <message>
        <source>The firmware of %1 was not updated.</source>
        <translation>Die Firmware von %1 wurde nicht aktualisiert.</translation>
    </message>
    <message>
        <source>Close the program that uses this robot (for example Pivra or Velkor Studio), then start the update again.</source>
        <translation>Schließen Sie das Programm, das diesen Roboter verwendet (zum Beispiel Pivra oder Velkor Studio), und starten Sie die Aktualisierung dann erneut.</translation>
    </message>
    <message>
        <source>Check that the robot is still connected with its USB cable, then start the update again.</source>
        <translation>Prüfen Sie, ob der Roboter noch mit seinem USB-Kabel verbunden ist, und starten Sie die Aktualisierung dann erneut.</translation>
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
    <name>RemoteConnectionDialog</name>
    <message>
        <source>Error: %1 - Please verify the address, port and password of the server</source>
        <translation>Fehler: %1 - Bitte prüfen Sie Adresse, Port und Passwort des Servers</translation>
    </message>
    <message>
        <source>the connection could not be started</source>
        <translation>die Verbindung konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Connected!</source>
        <translation>Verbunden!</translation>
    </message>
    <message>
        <source>Connecting....</source>
        <translation>Verbindung wird hergestellt....</translation>
    </message>
    <message>
        <source>ipv4: &lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;ipv6: &lt;b&gt;%2&lt;/b&gt;</source>
        <translation>ipv4: &lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;ipv6: &lt;b&gt;%2&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Click here to show your IP address</source>
        <translation>Hier klicken, um Ihre IP-Adresse anzuzeigen</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;br/&gt;ADDRESS&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;br/&gt;ADRESSE&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;PASSWORD&lt;/b&gt;&lt;br/&gt;%1</source>
        <translation>&lt;b&gt;PASSWORT&lt;/b&gt;&lt;br/&gt;%1</translation>
    </message>
    <message>
        <source>&lt;b&gt;PASSWORD&lt;/b&gt;</source>
        <translation>&lt;b&gt;PASSWORT&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Your address and password are below. This information is needed to enable other users to access your robot(s).&lt;/b&gt;</source>
        <translation>&lt;b&gt;Unten stehen Ihre Adresse und Ihr Passwort. Andere Benutzer brauchen diese Angaben, um auf Ihre Roboter zuzugreifen.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;br/&gt;Be sure your port 8596 and 8597 are open and redirected to this computer </source>
        <translation>&lt;br/&gt;Stellen Sie sicher, dass die Ports 8596 und 8597 offen und an diesen Computer weitergeleitet sind. </translation>
    </message>
    <message>
        <source>More information</source>
        <translation>Weitere Informationen</translation>
    </message>
    <message>
        <source>To connect to the robot(s) of another host, please enter the address and password and change the port number if necessary in the fields below:</source>
        <translation>Um sich mit den Robotern eines anderen Computers zu verbinden, geben Sie unten Adresse und Passwort ein und ändern Sie bei Bedarf die Portnummer:</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>ADRESSE</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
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
    <message>
        <source>%1 is not installed on this computer. Once it is installed, Rovix Suite starts it from here.</source>
        <translation>%1 ist auf diesem Computer nicht installiert. Sobald es installiert ist, startet Rovix Suite es von hier aus.</translation>
    </message>
</context>
<context>
    <name>SettingsMenu</name>
    <message>
        <source>Launch a Simulator</source>
        <translation>Simulator starten</translation>
    </message>
    <message>
        <source>Download maps for the simulator</source>
        <translation>Karten für den Simulator herunterladen</translation>
    </message>
    <message>
        <source>Pair a Wireless Rovix to a Wireless dongle</source>
        <translation>Einen Wireless Rovix mit einem Wireless-Dongle koppeln</translation>
    </message>
    <message>
        <source>Pair a case of Wireless Rovix</source>
        <translation>Einen Koffer mit Wireless Rovix koppeln</translation>
    </message>
    <message>
        <source>Remote Connection</source>
        <translation>Fernverbindung</translation>
    </message>
    <message>
        <source>Firmware update in progress</source>
        <translation>Firmware-Aktualisierung läuft</translation>
    </message>
    <message>
        <source>A firmware update is in progress. Restarting the device manager now can leave the robot without a working firmware.
Restart it anyway?</source>
        <translation>Eine Firmware-Aktualisierung läuft. Wenn Sie den Gerätemanager jetzt neu starten, kann der Roboter ohne funktionierende Firmware bleiben.
Trotzdem neu starten?</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Use your system default browser</source>
        <translation>Standardbrowser des Systems verwenden</translation>
    </message>
    <message>
        <source>Allow connections from other computers</source>
        <translation>Verbindungen von anderen Computern erlauben</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Remote Connection Setup</source>
        <translation>Fernverbindung einrichten</translation>
    </message>
    <message>
        <source>Wireless Rovix Network Configurator</source>
        <translation>Netzwerkkonfiguration für Wireless Rovix</translation>
    </message>
</context>
<context>
    <name>WirelessConfigurator</name>
    <message>
        <source>The local device manager is not running - waiting for it to start again</source>
        <translation>Der lokale Gerätemanager läuft nicht - Warten auf seinen Neustart</translation>
    </message>
    <message>
        <source>Unable to list the dongles - please relaunch Rovix Suite</source>
        <translation>Dongles können nicht aufgelistet werden - bitte Rovix Suite neu starten</translation>
    </message>
    <message>
        <source>Plug the Wireless dongle in a USB port of this computer</source>
        <translation>Stecken Sie den Wireless-Dongle in einen USB-Anschluss dieses Computers</translation>
    </message>
    <message>
        <source>%1 dongles detected - Please plug a single Wireless dongle</source>
        <translation>%1 Dongles erkannt - Bitte nur einen Wireless-Dongle einstecken</translation>
    </message>
    <message>
        <source>Plug a Wireless Rovix robot to this computer with a USB cable</source>
        <translation>Schließen Sie einen Wireless-Rovix-Roboter per USB-Kabel an diesen Computer an</translation>
    </message>
    <message>
        <source>%1 Rovixs detected - Please plug a single  Wireless Rovix robot</source>
        <translation>%1 Rovix erkannt - Bitte nur einen Wireless-Rovix-Roboter anschließen</translation>
    </message>
    <message>
        <source>Please update the firmware of this robot before pairing it</source>
        <translation>Bitte aktualisieren Sie die Firmware dieses Roboters vor dem Koppeln</translation>
    </message>
    <message>
        <source>You have alredy paired this robot</source>
        <translation>Sie haben diesen Roboter bereits gekoppelt</translation>
    </message>
    <message>
        <source>Pairing failed: the dongle did not save the network settings - please try again</source>
        <translation>Koppeln fehlgeschlagen: Der Dongle hat die Netzwerkeinstellungen nicht gespeichert - bitte erneut versuchen</translation>
    </message>
    <message>
        <source>Pairing failed: the robot did not save the network settings - please try again</source>
        <translation>Koppeln fehlgeschlagen: Der Roboter hat die Netzwerkeinstellungen nicht gespeichert - bitte erneut versuchen</translation>
    </message>
    <message>
        <source>Pairing failed - please try again</source>
        <translation>Koppeln fehlgeschlagen - bitte erneut versuchen</translation>
    </message>
    <message>
        <source>Pairing successful (network: %1 - channel: %2)</source>
        <translation>Koppeln erfolgreich (Netzwerk: %1 - Kanal: %2)</translation>
    </message>
    <message>
        <source>You have alredy paired this dongle with another robot</source>
        <translation>Sie haben diesen Dongle bereits mit einem anderen Roboter gekoppelt</translation>
    </message>
    <message>
        <source>&lt;p&gt;01. &lt;b&gt;Plug the Wireless Rovix robot you want to pair using the USB cable&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;&lt;p&gt;02. &lt;b&gt;Plug the Wireless dongle&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;01. &lt;b&gt;Schließen Sie den zu koppelnden Wireless-Rovix-Roboter per USB-Kabel an&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;&lt;p&gt;02. &lt;b&gt;Stecken Sie den Wireless-Dongle ein&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;small&gt;Tip: Put a sticker dot of the same color on both the Wireless Rovix robot and the Wireless dongle to identify them!&lt;/small&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;small&gt;Tipp: Kleben Sie einen Punkt derselben Farbe auf den Wireless-Rovix-Roboter und auf den Wireless-Dongle, um sie einander zuzuordnen!&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;To pair one robot to one dongle on an independant network:&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Um einen Roboter mit einem Dongle in einem eigenen Netzwerk zu koppeln:&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Use different &lt;b&gt;Channels&lt;/b&gt; and different &lt;b&gt;network identifiers&lt;/b&gt; for each robot/dongle pair you have&lt;/p&gt;</source>
        <translation>&lt;p&gt;Verwenden Sie für jedes Roboter/Dongle-Paar andere &lt;b&gt;Kanäle&lt;/b&gt; und andere &lt;b&gt;Netzwerkkennungen&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;To pair multiple Wireless Rovix robots to one Wireless dongle:&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Um mehrere Wireless-Rovix-Roboter mit einem Wireless-Dongle zu koppeln:&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Use the same &lt;b&gt;Channels&lt;/b&gt; and &lt;b&gt;network identifier&lt;/b&gt; for every robot you want in the same network&lt;/p&gt;</source>
        <translation>&lt;p&gt;Verwenden Sie für alle Roboter desselben Netzwerks dieselben &lt;b&gt;Kanäle&lt;/b&gt; und dieselbe &lt;b&gt;Netzwerkkennung&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>01. Select a channel</source>
        <translation>01. Kanal wählen</translation>
    </message>
    <message>
        <source>&lt;b&gt;02. Define the network identifier&lt;/b&gt;&lt;br/&gt;4 characters in hexadecimal (0 to 9 and A-F)</source>
        <translation>&lt;b&gt;02. Netzwerkkennung festlegen&lt;/b&gt;&lt;br/&gt;4 Hexadezimalzeichen (0 bis 9 und A-F)</translation>
    </message>
    <message>
        <source>&lt;b&gt;03. Click on Pair!&lt;/b&gt;</source>
        <translation>&lt;b&gt;03. Auf Koppeln! klicken&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Pair!</source>
        <translation>Koppeln!</translation>
    </message>
    <message>
        <source>Pair robot #%1</source>
        <translation>Roboter Nr. %1 koppeln</translation>
    </message>
    <message>
        <source>Pair !</source>
        <translation>Koppeln!</translation>
    </message>
    <message>
        <source>Pair the next Robot</source>
        <translation>Nächsten Roboter koppeln</translation>
    </message>
    <message>
        <source>Pair another robot</source>
        <translation>Weiteren Roboter koppeln</translation>
    </message>
    <message>
        <source>Simple Mode</source>
        <translation>Einfacher Modus</translation>
    </message>
    <message>
        <source>Advanced Mode</source>
        <translation>Erweiterter Modus</translation>
    </message>
    <message>
        <source>Pairing in progress...</source>
        <translation>Kopplung läuft...</translation>
    </message>
    <message>
        <source>Click &quot;%1&quot; to pair again</source>
        <translation>Klicken Sie auf &quot;%1&quot;, um erneut zu koppeln</translation>
    </message>
    <message>
        <source>Type a network identifier of 1 to 4 hexadecimal digits</source>
        <translation>Geben Sie eine Netzwerkkennung aus 1 bis 4 hexadezimalen Ziffern ein</translation>
    </message>
</context>
<context>
    <name>WirelessWizardWarningDialog</name>
    <message>
        <source>Open the Wireless Rovix network configurator?</source>
        <translation>Netzwerkkonfiguration für Wireless Rovix öffnen?</translation>
    </message>
    <message>
        <source>All Wireless Rovix robots associated to the Wireless dongle plugged on this computer will be disconnected until the Wireless Rovix network configuration window is closed.
Continue?</source>
        <translation>Alle Wireless-Rovix-Roboter, die mit dem an diesem Computer eingesteckten Wireless-Dongle verbunden sind, werden getrennt, bis das Fenster der Netzwerkkonfiguration für Wireless Rovix geschlossen wird.
Fortfahren?</translation>
    </message>
</context>
<context>
    <name>tovra::Launcher</name>
    <message>
        <source>Save %1</source>
        <translation>%1 speichern</translation>
    </message>
</context>
<context>
    <name>tovra::LauncherWindow</name>
    <message>
        <source>Firmware update in progress</source>
        <translation>Firmware-Aktualisierung läuft</translation>
    </message>
    <message>
        <source>A firmware update is in progress. Closing Rovix Suite now can leave the robot without a working firmware.
Close anyway?</source>
        <translation>Eine Firmware-Aktualisierung läuft. Wenn Sie Rovix Suite jetzt schließen, kann der Roboter ohne funktionierende Firmware bleiben.
Trotzdem schließen?</translation>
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
<context>
    <name>webview</name>
    <message>
        <source>your location</source>
        <translation>Ihren Standort</translation>
    </message>
    <message>
        <source>the microphone</source>
        <translation>das Mikrofon</translation>
    </message>
    <message>
        <source>the camera</source>
        <translation>die Kamera</translation>
    </message>
    <message>
        <source>the camera and the microphone</source>
        <translation>Kamera und Mikrofon</translation>
    </message>
    <message>
        <source>your screen</source>
        <translation>Ihren Bildschirm</translation>
    </message>
    <message>
        <source>notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>a feature of this computer</source>
        <translation>eine Funktion dieses Computers</translation>
    </message>
    <message>
        <source>Allow access?</source>
        <translation>Zugriff erlauben?</translation>
    </message>
    <message>
        <source>This page wants to use %1. Allow it?</source>
        <translation>Diese Seite möchte %1 verwenden. Erlauben?</translation>
    </message>
</context>
</TS>

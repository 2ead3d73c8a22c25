<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR">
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
    <name>FirmwareUpdateDialog</name>
    <message>
        <source>Update Firmware?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install Firmware %1 on %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This should only take a few seconds.
Do not unplug the device while the update is in progress.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateFailedDialog</name>
    <message>
        <source>Firmware not updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is in use by another program, so its firmware was not updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The firmware of %1 was not updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the program that uses this robot (for example Pivra or Velkor Studio), then start the update again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that the robot is still connected with its USB cable, then start the update again.</source>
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
    <name>RemoteConnectionDialog</name>
    <message>
        <source>Error: %1 - Please verify the address, port and password of the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the connection could not be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting....</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ipv4: &lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;ipv6: &lt;b&gt;%2&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here to show your IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;br/&gt;ADDRESS&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;PASSWORD&lt;/b&gt;&lt;br/&gt;%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;PASSWORD&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Your address and password are below. This information is needed to enable other users to access your robot(s).&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br/&gt;Be sure your port 8596 and 8597 are open and redirected to this computer </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To connect to the robot(s) of another host, please enter the address and password and change the port number if necessary in the fields below:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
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
    <message>
        <source>%1 is not installed on this computer. Once it is installed, Rovix Suite starts it from here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsMenu</name>
    <message>
        <source>Launch a Simulator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download maps for the simulator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair a Wireless Rovix to a Wireless dongle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair a case of Wireless Rovix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware update in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A firmware update is in progress. Restarting the device manager now can leave the robot without a working firmware.
Restart it anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use your system default browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow connections from other computers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Remote Connection Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wireless Rovix Network Configurator</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WirelessConfigurator</name>
    <message>
        <source>The local device manager is not running - waiting for it to start again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to list the dongles - please relaunch Rovix Suite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plug the Wireless dongle in a USB port of this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 dongles detected - Please plug a single Wireless dongle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plug a Wireless Rovix robot to this computer with a USB cable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Rovixs detected - Please plug a single  Wireless Rovix robot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please update the firmware of this robot before pairing it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have alredy paired this robot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing failed: the dongle did not save the network settings - please try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing failed: the robot did not save the network settings - please try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing failed - please try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing successful (network: %1 - channel: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have alredy paired this dongle with another robot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;01. &lt;b&gt;Plug the Wireless Rovix robot you want to pair using the USB cable&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;&lt;p&gt;02. &lt;b&gt;Plug the Wireless dongle&lt;/b&gt;&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;small&gt;Tip: Put a sticker dot of the same color on both the Wireless Rovix robot and the Wireless dongle to identify them!&lt;/small&gt;&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;To pair one robot to one dongle on an independant network:&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Use different &lt;b&gt;Channels&lt;/b&gt; and different &lt;b&gt;network identifiers&lt;/b&gt; for each robot/dongle pair you have&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;To pair multiple Wireless Rovix robots to one Wireless dongle:&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Use the same &lt;b&gt;Channels&lt;/b&gt; and &lt;b&gt;network identifier&lt;/b&gt; for every robot you want in the same network&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>01. Select a channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;02. Define the network identifier&lt;/b&gt;&lt;br/&gt;4 characters in hexadecimal (0 to 9 and A-F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;03. Click on Pair!&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair robot #%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair the next Robot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair another robot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click &quot;%1&quot; to pair again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a network identifier of 1 to 4 hexadecimal digits</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WirelessWizardWarningDialog</name>
    <message>
        <source>Open the Wireless Rovix network configurator?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Wireless Rovix robots associated to the Wireless dongle plugged on this computer will be disconnected until the Wireless Rovix network configuration window is closed.
Continue?</source>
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
<context>
    <name>tovra::LauncherWindow</name>
    <message>
        <source>Firmware update in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A firmware update is in progress. Closing Rovix Suite now can leave the robot without a working firmware.
Close anyway?</source>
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
<context>
    <name>webview</name>
    <message>
        <source>your location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the camera and the microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>your screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a feature of this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow access?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This page wants to use %1. Allow it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

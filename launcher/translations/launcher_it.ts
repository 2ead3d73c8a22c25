<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>ApplicationSelectionView</name>
    <message>
        <source>&lt;div align=&apos;center&apos; style=&apos;font-size:24px&apos;&gt;Welcome to Rovix Suite&lt;/div&gt;&lt;div style=&apos;font-size:16px&apos;&gt;Choose your programming language to learn with Rovix&lt;/div&gt;</source>
        <translation>&lt;div align=&apos;center&apos; style=&apos;font-size:24px&apos;&gt;Benvenuto in Rovix Suite&lt;/div&gt;&lt;div style=&apos;font-size:16px&apos;&gt;Scegli il linguaggio di programmazione per imparare con Rovix&lt;/div&gt;</translation>
    </message>
    <message>
        <source>Rovix Suite</source>
        <translation>Rovix Suite</translation>
    </message>
    <message>
        <source>&lt;br/&gt; Local connection </source>
        <translation>&lt;br/&gt; Connessione locale </translation>
    </message>
    <message>
        <source>Discovery service enabled</source>
        <translation>Servizio di rilevamento attivo</translation>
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
        <translation>È disponibile un nuovo firmware!
Fai clic per installarlo</translation>
    </message>
    <message>
        <source>A new firmware is available!
Connect the robot with a usb cable to install it</source>
        <translation>È disponibile un nuovo firmware!
Collega il robot con un cavo USB per installarlo</translation>
    </message>
    <message>
        <source>%1 on this computer</source>
        <translation>%1 su questo computer</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 su %2</translation>
    </message>
    <message>
        <source>This device cannot be selected because it is in a group</source>
        <translation>Questo dispositivo non può essere scelto perché fa parte di un gruppo</translation>
    </message>
    <message>
        <source>This device is not compatible with %1</source>
        <translation>Questo dispositivo non è compatibile con %1</translation>
    </message>
    <message>
        <source>This device cannot be selected because it is already being used</source>
        <translation>Questo dispositivo non può essere scelto perché è già in uso</translation>
    </message>
</context>
<context>
    <name>RovixSelectionView</name>
    <message>
        <source>%1 could not be started. Check that it is installed, then try again.</source>
        <translation>Impossibile avviare %1. Controlla che sia installato, poi riprova.</translation>
    </message>
    <message>
        <source>Connect a Rovix or &lt;a href=&apos;#&apos;&gt;launch a simulator&lt;/a&gt;</source>
        <translation>Collega un Rovix o &lt;a href=&apos;#&apos;&gt;avvia un simulatore&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Make Sure Rovix Suite is launched on a relay computer. </source>
        <translation>Assicurati che Rovix Suite sia avviato su un computer ponte. </translation>
    </message>
    <message>
        <source>%1 must be installed and started outside Rovix Suite.</source>
        <translation>%1 deve essere installato e avviato al di fuori di Rovix Suite.</translation>
    </message>
    <message>
        <source>%1 is not installed on your computer.</source>
        <translation>%1 non è installato sul tuo computer.</translation>
    </message>
    <message>
        <source>No robot found because the Avahi Daemon is missing or not running. </source>
        <translation>Nessun robot trovato perché il servizio Avahi manca o non è in esecuzione. </translation>
    </message>
    <message>
        <source>No robot found because the Bonjour service is missing or not running. </source>
        <translation>Nessun robot trovato perché il servizio Bonjour manca o non è in esecuzione. </translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation>Risoluzione dei problemi</translation>
    </message>
    <message>
        <source>Install %1</source>
        <translation>Installa %1</translation>
    </message>
    <message>
        <source>Watch with %1</source>
        <translation>Osserva con %1</translation>
    </message>
    <message>
        <source>Program with %1</source>
        <translation>Programma con %1</translation>
    </message>
</context>
<context>
    <name>tovra::Launcher</name>
    <message>
        <source>Save %1</source>
        <translation>Salva %1</translation>
    </message>
</context>
</TS>

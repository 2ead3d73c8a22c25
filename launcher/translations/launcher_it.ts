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
    <name>FirmwareUpdateDialog</name>
    <message>
        <source>Update Firmware?</source>
        <translation>Aggiornare il firmware?</translation>
    </message>
    <message>
        <source>Install Firmware %1 on %2?</source>
        <translation>Installare il firmware %1 su %2?</translation>
    </message>
    <message>
        <source>This should only take a few seconds.
Do not unplug the device while the update is in progress.</source>
        <translation>Richiede solo pochi secondi.
Non scollegare il dispositivo durante l&apos;aggiornamento.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateFailedDialog</name>
    <message>
        <source>Firmware not updated</source>
        <translation>Firmware non aggiornato</translation>
    </message>
    <message>
        <source>%1 is in use by another program, so its firmware was not updated.</source>
        <translation>%1 è in uso da parte di un altro programma, quindi il suo firmware non è stato aggiornato.</translation>
    </message>
    <message>
        <source>The firmware of %1 was not updated.</source>
        <translation>Il firmware di %1 non è stato aggiornato.</translation>
    </message>
    <message>
        <source>Close the program that uses this robot (for example Pivra or Velkor Studio), then start the update again.</source>
        <translation>Chiudi il programma che usa questo robot (per esempio Pivra o Velkor Studio), poi avvia di nuovo l’aggiornamento.</translation>
    </message>
    <message>
        <source>Check that the robot is still connected with its USB cable, then start the update again.</source>
        <translation>Controlla che il robot sia ancora collegato con il suo cavo USB, poi avvia di nuovo l’aggiornamento.</translation>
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
        <translation>Errore: %1 - Verifica indirizzo, porta e password del server</translation>
    </message>
    <message>
        <source>the connection could not be started</source>
        <translation>non è stato possibile avviare la connessione</translation>
    </message>
    <message>
        <source>Connected!</source>
        <translation>Connesso!</translation>
    </message>
    <message>
        <source>Connecting....</source>
        <translation>Connessione....</translation>
    </message>
    <message>
        <source>ipv4: &lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;ipv6: &lt;b&gt;%2&lt;/b&gt;</source>
        <translation>ipv4: &lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;ipv6: &lt;b&gt;%2&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Click here to show your IP address</source>
        <translation>Fai clic qui per mostrare il tuo indirizzo IP</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;br/&gt;ADDRESS&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;br/&gt;INDIRIZZO&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;PASSWORD&lt;/b&gt;&lt;br/&gt;%1</source>
        <translation>&lt;b&gt;PASSWORD&lt;/b&gt;&lt;br/&gt;%1</translation>
    </message>
    <message>
        <source>&lt;b&gt;PASSWORD&lt;/b&gt;</source>
        <translation>&lt;b&gt;PASSWORD&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Your address and password are below. This information is needed to enable other users to access your robot(s).&lt;/b&gt;</source>
        <translation>&lt;b&gt;Qui sotto trovi indirizzo e password. Servono agli altri utenti per accedere ai tuoi robot.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;br/&gt;Be sure your port 8596 and 8597 are open and redirected to this computer </source>
        <translation>&lt;br/&gt;Assicurati che le porte 8596 e 8597 siano aperte e inoltrate a questo computer. </translation>
    </message>
    <message>
        <source>More information</source>
        <translation>Maggiori informazioni</translation>
    </message>
    <message>
        <source>To connect to the robot(s) of another host, please enter the address and password and change the port number if necessary in the fields below:</source>
        <translation>Per connetterti ai robot di un altro computer, inserisci qui sotto indirizzo e password e, se necessario, cambia il numero di porta:</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>INDIRIZZO</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connetti</translation>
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
    <message>
        <source>%1 is not installed on this computer. Once it is installed, Rovix Suite starts it from here.</source>
        <translation>%1 non è installato su questo computer. Una volta installato, Rovix Suite lo avvia da qui.</translation>
    </message>
</context>
<context>
    <name>SettingsMenu</name>
    <message>
        <source>Launch a Simulator</source>
        <translation>Avvia un simulatore</translation>
    </message>
    <message>
        <source>Download maps for the simulator</source>
        <translation>Scarica mappe per il simulatore</translation>
    </message>
    <message>
        <source>Pair a Wireless Rovix to a Wireless dongle</source>
        <translation>Associa un Rovix wireless a un dongle wireless</translation>
    </message>
    <message>
        <source>Pair a case of Wireless Rovix</source>
        <translation>Associa una valigetta di Rovix wireless</translation>
    </message>
    <message>
        <source>Remote Connection</source>
        <translation>Connessione remota</translation>
    </message>
    <message>
        <source>Firmware update in progress</source>
        <translation>Aggiornamento del firmware in corso</translation>
    </message>
    <message>
        <source>A firmware update is in progress. Restarting the device manager now can leave the robot without a working firmware.
Restart it anyway?</source>
        <translation>È in corso un aggiornamento del firmware. Riavviare ora il gestore dei dispositivi può lasciare il robot senza un firmware funzionante.
Riavviare comunque?</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Strumenti</translation>
    </message>
    <message>
        <source>Use your system default browser</source>
        <translation>Usa il browser predefinito del sistema</translation>
    </message>
    <message>
        <source>Allow connections from other computers</source>
        <translation>Consenti connessioni da altri computer</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Remote Connection Setup</source>
        <translation>Configurazione della connessione remota</translation>
    </message>
    <message>
        <source>Wireless Rovix Network Configurator</source>
        <translation>Configuratore di rete Rovix wireless</translation>
    </message>
</context>
<context>
    <name>WirelessConfigurator</name>
    <message>
        <source>The local device manager is not running - waiting for it to start again</source>
        <translation>Il gestore dei dispositivi locale non è in esecuzione - in attesa del riavvio</translation>
    </message>
    <message>
        <source>Unable to list the dongles - please relaunch Rovix Suite</source>
        <translation>Impossibile elencare i dongle - riavvia Rovix Suite</translation>
    </message>
    <message>
        <source>Plug the Wireless dongle in a USB port of this computer</source>
        <translation>Collega il dongle wireless a una porta USB di questo computer</translation>
    </message>
    <message>
        <source>%1 dongles detected - Please plug a single Wireless dongle</source>
        <translation>%1 dongle rilevati - Collega un solo dongle wireless</translation>
    </message>
    <message>
        <source>Plug a Wireless Rovix robot to this computer with a USB cable</source>
        <translation>Collega un robot Rovix wireless a questo computer con un cavo USB</translation>
    </message>
    <message>
        <source>%1 Rovixs detected - Please plug a single  Wireless Rovix robot</source>
        <translation>%1 Rovix rilevati - Collega un solo robot Rovix wireless</translation>
    </message>
    <message>
        <source>Please update the firmware of this robot before pairing it</source>
        <translation>Aggiorna il firmware di questo robot prima di associarlo</translation>
    </message>
    <message>
        <source>You have alredy paired this robot</source>
        <translation>Hai già associato questo robot</translation>
    </message>
    <message>
        <source>Pairing failed: the dongle did not save the network settings - please try again</source>
        <translation>Associazione non riuscita: il dongle non ha salvato le impostazioni di rete - riprova</translation>
    </message>
    <message>
        <source>Pairing failed: the robot did not save the network settings - please try again</source>
        <translation>Associazione non riuscita: il robot non ha salvato le impostazioni di rete - riprova</translation>
    </message>
    <message>
        <source>Pairing failed - please try again</source>
        <translation>Associazione non riuscita - riprova</translation>
    </message>
    <message>
        <source>Pairing successful (network: %1 - channel: %2)</source>
        <translation>Associazione riuscita (rete: %1 - canale: %2)</translation>
    </message>
    <message>
        <source>You have alredy paired this dongle with another robot</source>
        <translation>Hai già associato questo dongle a un altro robot</translation>
    </message>
    <message>
        <source>&lt;p&gt;01. &lt;b&gt;Plug the Wireless Rovix robot you want to pair using the USB cable&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;&lt;p&gt;02. &lt;b&gt;Plug the Wireless dongle&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;01. &lt;b&gt;Collega con il cavo USB il robot Rovix wireless da associare&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;&lt;p&gt;02. &lt;b&gt;Collega il dongle wireless&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;small&gt;Tip: Put a sticker dot of the same color on both the Wireless Rovix robot and the Wireless dongle to identify them!&lt;/small&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;small&gt;Suggerimento: applica un bollino dello stesso colore sul robot Rovix wireless e sul dongle wireless per riconoscerli!&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;To pair one robot to one dongle on an independant network:&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Per associare un robot a un dongle su una rete indipendente:&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Use different &lt;b&gt;Channels&lt;/b&gt; and different &lt;b&gt;network identifiers&lt;/b&gt; for each robot/dongle pair you have&lt;/p&gt;</source>
        <translation>&lt;p&gt;Usa &lt;b&gt;canali&lt;/b&gt; e &lt;b&gt;identificatori di rete&lt;/b&gt; diversi per ogni coppia robot/dongle&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;To pair multiple Wireless Rovix robots to one Wireless dongle:&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Per associare più robot Rovix wireless a un solo dongle wireless:&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Use the same &lt;b&gt;Channels&lt;/b&gt; and &lt;b&gt;network identifier&lt;/b&gt; for every robot you want in the same network&lt;/p&gt;</source>
        <translation>&lt;p&gt;Usa gli stessi &lt;b&gt;canali&lt;/b&gt; e lo stesso &lt;b&gt;identificatore di rete&lt;/b&gt; per tutti i robot della stessa rete&lt;/p&gt;</translation>
    </message>
    <message>
        <source>01. Select a channel</source>
        <translation>01. Scegli un canale</translation>
    </message>
    <message>
        <source>&lt;b&gt;02. Define the network identifier&lt;/b&gt;&lt;br/&gt;4 characters in hexadecimal (0 to 9 and A-F)</source>
        <translation>&lt;b&gt;02. Definisci l&apos;identificatore di rete&lt;/b&gt;&lt;br/&gt;4 caratteri esadecimali (da 0 a 9 e A-F)</translation>
    </message>
    <message>
        <source>&lt;b&gt;03. Click on Pair!&lt;/b&gt;</source>
        <translation>&lt;b&gt;03. Fai clic su Associa!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Pair!</source>
        <translation>Associa!</translation>
    </message>
    <message>
        <source>Pair robot #%1</source>
        <translation>Associa il robot n. %1</translation>
    </message>
    <message>
        <source>Pair !</source>
        <translation>Associa!</translation>
    </message>
    <message>
        <source>Pair the next Robot</source>
        <translation>Associa il robot successivo</translation>
    </message>
    <message>
        <source>Pair another robot</source>
        <translation>Associa un altro robot</translation>
    </message>
    <message>
        <source>Simple Mode</source>
        <translation>Modalità semplice</translation>
    </message>
    <message>
        <source>Advanced Mode</source>
        <translation>Modalità avanzata</translation>
    </message>
    <message>
        <source>Pairing in progress...</source>
        <translation>Associazione in corso...</translation>
    </message>
    <message>
        <source>Click &quot;%1&quot; to pair again</source>
        <translation>Fai clic su &quot;%1&quot; per associare di nuovo</translation>
    </message>
    <message>
        <source>Type a network identifier of 1 to 4 hexadecimal digits</source>
        <translation>Inserisci un identificatore di rete da 1 a 4 cifre esadecimali</translation>
    </message>
</context>
<context>
    <name>WirelessWizardWarningDialog</name>
    <message>
        <source>Open the Wireless Rovix network configurator?</source>
        <translation>Aprire il configuratore di rete Rovix wireless?</translation>
    </message>
    <message>
        <source>All Wireless Rovix robots associated to the Wireless dongle plugged on this computer will be disconnected until the Wireless Rovix network configuration window is closed.
Continue?</source>
        <translation>Tutti i robot Rovix wireless associati al dongle wireless collegato a questo computer saranno disconnessi finché la finestra del configuratore di rete Rovix wireless non verrà chiusa.
Continuare?</translation>
    </message>
</context>
<context>
    <name>tovra::Launcher</name>
    <message>
        <source>Save %1</source>
        <translation>Salva %1</translation>
    </message>
</context>
<context>
    <name>tovra::LauncherWindow</name>
    <message>
        <source>Firmware update in progress</source>
        <translation>Aggiornamento del firmware in corso</translation>
    </message>
    <message>
        <source>A firmware update is in progress. Closing Rovix Suite now can leave the robot without a working firmware.
Close anyway?</source>
        <translation>È in corso un aggiornamento del firmware. Chiudere ora Rovix Suite può lasciare il robot senza un firmware funzionante.
Chiudere comunque?</translation>
    </message>
</context>
<context>
    <name>tovra::LinkNotOpenedMessage</name>
    <message>
        <source>Link not opened</source>
        <translation>Collegamento non aperto</translation>
    </message>
    <message>
        <source>No program on this computer could open %1. Install a web browser, then try again.</source>
        <translation>Nessun programma di questo computer ha potuto aprire %1. Installa un browser web, poi riprova.</translation>
    </message>
</context>
<context>
    <name>webview</name>
    <message>
        <source>your location</source>
        <translation>la tua posizione</translation>
    </message>
    <message>
        <source>the microphone</source>
        <translation>il microfono</translation>
    </message>
    <message>
        <source>the camera</source>
        <translation>la fotocamera</translation>
    </message>
    <message>
        <source>the camera and the microphone</source>
        <translation>la fotocamera e il microfono</translation>
    </message>
    <message>
        <source>your screen</source>
        <translation>il tuo schermo</translation>
    </message>
    <message>
        <source>notifications</source>
        <translation>le notifiche</translation>
    </message>
    <message>
        <source>a feature of this computer</source>
        <translation>una funzione di questo computer</translation>
    </message>
    <message>
        <source>Allow access?</source>
        <translation>Consentire l&apos;accesso?</translation>
    </message>
    <message>
        <source>This page wants to use %1. Allow it?</source>
        <translation>Questa pagina vuole usare %1. Lo consenti?</translation>
    </message>
</context>
</TS>

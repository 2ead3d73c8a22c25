<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ApplicationSelectionView</name>
    <message>
        <source>&lt;div align=&apos;center&apos; style=&apos;font-size:24px&apos;&gt;Welcome to Rovix Suite&lt;/div&gt;&lt;div style=&apos;font-size:16px&apos;&gt;Choose your programming language to learn with Rovix&lt;/div&gt;</source>
        <translation>&lt;div align=&apos;center&apos; style=&apos;font-size:24px&apos;&gt;Bienvenue dans Rovix Suite&lt;/div&gt;&lt;div style=&apos;font-size:16px&apos;&gt;Choisissez le langage de programmation pour apprendre avec Rovix&lt;/div&gt;</translation>
    </message>
    <message>
        <source>Rovix Suite</source>
        <translation>Rovix Suite</translation>
    </message>
    <message>
        <source>&lt;br/&gt; Local connection </source>
        <translation>&lt;br/&gt; Connexion locale </translation>
    </message>
    <message>
        <source>Discovery service enabled</source>
        <translation>Service de découverte activé</translation>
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
        <translation>Mettre à jour le firmware ?</translation>
    </message>
    <message>
        <source>Install Firmware %1 on %2?</source>
        <translation>Installer le firmware %1 sur %2 ?</translation>
    </message>
    <message>
        <source>This should only take a few seconds.
Do not unplug the device while the update is in progress.</source>
        <translation>Cela ne prend que quelques secondes.
Ne débranchez pas l’appareil pendant la mise à jour.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateFailedDialog</name>
    <message>
        <source>Firmware not updated</source>
        <translation>Firmware non mis à jour</translation>
    </message>
    <message>
        <source>%1 is in use by another program, so its firmware was not updated.</source>
        <translation>%1 est utilisé par un autre programme, son firmware n’a donc pas été mis à jour.</translation>
    </message>
    <message>
        <source>The firmware of %1 was not updated.</source>
        <translation>Le firmware de %1 n’a pas été mis à jour.</translation>
    </message>
    <message>
        <source>Close the program that uses this robot (for example Pivra or Velkor Studio), then start the update again.</source>
        <translation>Fermez le programme qui utilise ce robot (par exemple Pivra ou Velkor Studio), puis relancez la mise à jour.</translation>
    </message>
    <message>
        <source>Check that the robot is still connected with its USB cable, then start the update again.</source>
        <translation>Vérifiez que le robot est toujours branché avec son câble USB, puis relancez la mise à jour.</translation>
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
        <translation>Erreur : %1 - Veuillez vérifier l’adresse, le port et le mot de passe du serveur</translation>
    </message>
    <message>
        <source>the connection could not be started</source>
        <translation>la connexion n’a pas pu démarrer</translation>
    </message>
    <message>
        <source>Connected!</source>
        <translation>Connecté !</translation>
    </message>
    <message>
        <source>Connecting....</source>
        <translation>Connexion....</translation>
    </message>
    <message>
        <source>ipv4: &lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;ipv6: &lt;b&gt;%2&lt;/b&gt;</source>
        <translation>ipv4: &lt;b&gt;%1&lt;/b&gt;&lt;br/&gt;ipv6: &lt;b&gt;%2&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Click here to show your IP address</source>
        <translation>Cliquez ici pour afficher votre adresse IP</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;br/&gt;ADDRESS&lt;/b&gt;</source>
        <translation>&lt;b&gt;&lt;br/&gt;ADRESSE&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;PASSWORD&lt;/b&gt;&lt;br/&gt;%1</source>
        <translation>&lt;b&gt;MOT DE PASSE&lt;/b&gt;&lt;br/&gt;%1</translation>
    </message>
    <message>
        <source>&lt;b&gt;PASSWORD&lt;/b&gt;</source>
        <translation>&lt;b&gt;MOT DE PASSE&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Your address and password are below. This information is needed to enable other users to access your robot(s).&lt;/b&gt;</source>
        <translation>&lt;b&gt;Votre adresse et votre mot de passe figurent ci-dessous. D’autres utilisateurs en ont besoin pour accéder à vos robots.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;br/&gt;Be sure your port 8596 and 8597 are open and redirected to this computer </source>
        <translation>&lt;br/&gt;Vérifiez que les ports 8596 et 8597 sont ouverts et redirigés vers cet ordinateur. </translation>
    </message>
    <message>
        <source>More information</source>
        <translation>Plus d’informations</translation>
    </message>
    <message>
        <source>To connect to the robot(s) of another host, please enter the address and password and change the port number if necessary in the fields below:</source>
        <translation>Pour vous connecter aux robots d’un autre ordinateur, saisissez ci-dessous l’adresse et le mot de passe et modifiez le port si nécessaire :</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>ADRESSE</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Se connecter</translation>
    </message>
</context>
<context>
    <name>RovixSelectionDeviceDelegate</name>
    <message>
        <source>A new firmware is available!
Click to install it</source>
        <translation>Un nouveau firmware est disponible !
Cliquez pour l’installer</translation>
    </message>
    <message>
        <source>A new firmware is available!
Connect the robot with a usb cable to install it</source>
        <translation>Un nouveau firmware est disponible !
Branchez le robot avec un câble USB pour l’installer</translation>
    </message>
    <message>
        <source>%1 on this computer</source>
        <translation>%1 sur cet ordinateur</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>This device cannot be selected because it is in a group</source>
        <translation>Cet appareil ne peut pas être choisi, car il fait partie d’un groupe</translation>
    </message>
    <message>
        <source>This device is not compatible with %1</source>
        <translation>Cet appareil n’est pas compatible avec %1</translation>
    </message>
    <message>
        <source>This device cannot be selected because it is already being used</source>
        <translation>Cet appareil ne peut pas être choisi, car il est déjà utilisé</translation>
    </message>
</context>
<context>
    <name>RovixSelectionView</name>
    <message>
        <source>%1 could not be started. Check that it is installed, then try again.</source>
        <translation>Impossible de démarrer %1. Vérifiez qu’il est installé, puis réessayez.</translation>
    </message>
    <message>
        <source>Connect a Rovix or &lt;a href=&apos;#&apos;&gt;launch a simulator&lt;/a&gt;</source>
        <translation>Connectez un Rovix ou &lt;a href=&apos;#&apos;&gt;lancez un simulateur&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Make Sure Rovix Suite is launched on a relay computer. </source>
        <translation>Vérifiez que Rovix Suite est lancé sur un ordinateur relais. </translation>
    </message>
    <message>
        <source>%1 is not installed on your computer.</source>
        <translation>%1 n’est pas installé sur votre ordinateur.</translation>
    </message>
    <message>
        <source>No robot found because the Avahi Daemon is missing or not running. </source>
        <translation>Aucun robot trouvé, car le service Avahi est absent ou arrêté. </translation>
    </message>
    <message>
        <source>No robot found because the Bonjour service is missing or not running. </source>
        <translation>Aucun robot trouvé, car le service Bonjour est absent ou arrêté. </translation>
    </message>
    <message>
        <source>Troubleshooting</source>
        <translation>Dépannage</translation>
    </message>
    <message>
        <source>Install %1</source>
        <translation>Installer %1</translation>
    </message>
    <message>
        <source>Watch with %1</source>
        <translation>Observer avec %1</translation>
    </message>
    <message>
        <source>Program with %1</source>
        <translation>Programmer avec %1</translation>
    </message>
    <message>
        <source>%1 is not installed on this computer. Once it is installed, Rovix Suite starts it from here.</source>
        <translation>%1 n’est pas installé sur cet ordinateur. Une fois qu’il est installé, Rovix Suite le lance d’ici.</translation>
    </message>
</context>
<context>
    <name>SettingsMenu</name>
    <message>
        <source>Launch a Simulator</source>
        <translation>Lancer un simulateur</translation>
    </message>
    <message>
        <source>Download maps for the simulator</source>
        <translation>Télécharger des cartes pour le simulateur</translation>
    </message>
    <message>
        <source>Pair a Wireless Rovix to a Wireless dongle</source>
        <translation>Appairer un Rovix sans fil à un dongle sans fil</translation>
    </message>
    <message>
        <source>Pair a case of Wireless Rovix</source>
        <translation>Appairer une mallette de Rovix sans fil</translation>
    </message>
    <message>
        <source>Remote Connection</source>
        <translation>Connexion à distance</translation>
    </message>
    <message>
        <source>Firmware update in progress</source>
        <translation>Mise à jour du firmware en cours</translation>
    </message>
    <message>
        <source>A firmware update is in progress. Restarting the device manager now can leave the robot without a working firmware.
Restart it anyway?</source>
        <translation>Une mise à jour du firmware est en cours. Redémarrer maintenant le gestionnaire de périphériques peut laisser le robot sans firmware fonctionnel.
Redémarrer quand même ?</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Use your system default browser</source>
        <translation>Utiliser le navigateur par défaut du système</translation>
    </message>
    <message>
        <source>Allow connections from other computers</source>
        <translation>Autoriser les connexions depuis d’autres ordinateurs</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Remote Connection Setup</source>
        <translation>Configuration de la connexion à distance</translation>
    </message>
    <message>
        <source>Wireless Rovix Network Configurator</source>
        <translation>Configurateur réseau des Rovix sans fil</translation>
    </message>
</context>
<context>
    <name>WirelessConfigurator</name>
    <message>
        <source>The local device manager is not running - waiting for it to start again</source>
        <translation>Le gestionnaire de périphériques local ne fonctionne pas - attente de son redémarrage</translation>
    </message>
    <message>
        <source>Unable to list the dongles - please relaunch Rovix Suite</source>
        <translation>Impossible de lister les dongles - veuillez relancer Rovix Suite</translation>
    </message>
    <message>
        <source>Plug the Wireless dongle in a USB port of this computer</source>
        <translation>Branchez le dongle sans fil sur un port USB de cet ordinateur</translation>
    </message>
    <message>
        <source>%1 dongles detected - Please plug a single Wireless dongle</source>
        <translation>%1 dongles détectés - Veuillez brancher un seul dongle sans fil</translation>
    </message>
    <message>
        <source>Plug a Wireless Rovix robot to this computer with a USB cable</source>
        <translation>Branchez un robot Rovix sans fil à cet ordinateur avec un câble USB</translation>
    </message>
    <message>
        <source>%1 Rovixs detected - Please plug a single  Wireless Rovix robot</source>
        <translation>%1 Rovix détectés - Veuillez brancher un seul robot Rovix sans fil</translation>
    </message>
    <message>
        <source>Please update the firmware of this robot before pairing it</source>
        <translation>Veuillez mettre à jour le firmware de ce robot avant de l’appairer</translation>
    </message>
    <message>
        <source>You have alredy paired this robot</source>
        <translation>Vous avez déjà appairé ce robot</translation>
    </message>
    <message>
        <source>Pairing failed: the dongle did not save the network settings - please try again</source>
        <translation>Échec de l’appairage : le dongle n’a pas enregistré les réglages réseau - veuillez réessayer</translation>
    </message>
    <message>
        <source>Pairing failed: the robot did not save the network settings - please try again</source>
        <translation>Échec de l’appairage : le robot n’a pas enregistré les réglages réseau - veuillez réessayer</translation>
    </message>
    <message>
        <source>Pairing failed - please try again</source>
        <translation>Échec de l’appairage - veuillez réessayer</translation>
    </message>
    <message>
        <source>Pairing successful (network: %1 - channel: %2)</source>
        <translation>Appairage réussi (réseau : %1 - canal : %2)</translation>
    </message>
    <message>
        <source>You have alredy paired this dongle with another robot</source>
        <translation>Vous avez déjà appairé ce dongle avec un autre robot</translation>
    </message>
    <message>
        <source>&lt;p&gt;01. &lt;b&gt;Plug the Wireless Rovix robot you want to pair using the USB cable&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;&lt;p&gt;02. &lt;b&gt;Plug the Wireless dongle&lt;/b&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;01. &lt;b&gt;Branchez le robot Rovix sans fil à appairer avec le câble USB&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;&lt;p&gt;02. &lt;b&gt;Branchez le dongle sans fil&lt;/b&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;small&gt;Tip: Put a sticker dot of the same color on both the Wireless Rovix robot and the Wireless dongle to identify them!&lt;/small&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;small&gt;Astuce : collez une pastille de la même couleur sur le robot Rovix sans fil et sur le dongle sans fil pour les reconnaître !&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;To pair one robot to one dongle on an independant network:&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Pour appairer un robot à un dongle sur un réseau indépendant :&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Use different &lt;b&gt;Channels&lt;/b&gt; and different &lt;b&gt;network identifiers&lt;/b&gt; for each robot/dongle pair you have&lt;/p&gt;</source>
        <translation>&lt;p&gt;Utilisez des &lt;b&gt;canaux&lt;/b&gt; et des &lt;b&gt;identifiants réseau&lt;/b&gt; différents pour chaque paire robot/dongle&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;To pair multiple Wireless Rovix robots to one Wireless dongle:&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Pour appairer plusieurs robots Rovix sans fil à un seul dongle sans fil :&lt;/b&gt;&lt;br/&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Use the same &lt;b&gt;Channels&lt;/b&gt; and &lt;b&gt;network identifier&lt;/b&gt; for every robot you want in the same network&lt;/p&gt;</source>
        <translation>&lt;p&gt;Utilisez les mêmes &lt;b&gt;canaux&lt;/b&gt; et le même &lt;b&gt;identifiant réseau&lt;/b&gt; pour tous les robots d’un même réseau&lt;/p&gt;</translation>
    </message>
    <message>
        <source>01. Select a channel</source>
        <translation>01. Choisissez un canal</translation>
    </message>
    <message>
        <source>&lt;b&gt;02. Define the network identifier&lt;/b&gt;&lt;br/&gt;4 characters in hexadecimal (0 to 9 and A-F)</source>
        <translation>&lt;b&gt;02. Définissez l’identifiant réseau&lt;/b&gt;&lt;br/&gt;4 caractères hexadécimaux (0 à 9 et A-F)</translation>
    </message>
    <message>
        <source>&lt;b&gt;03. Click on Pair!&lt;/b&gt;</source>
        <translation>&lt;b&gt;03. Cliquez sur Appairer !&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Pair!</source>
        <translation>Appairer !</translation>
    </message>
    <message>
        <source>Pair robot #%1</source>
        <translation>Appairer le robot n° %1</translation>
    </message>
    <message>
        <source>Pair !</source>
        <translation>Appairer !</translation>
    </message>
    <message>
        <source>Pair the next Robot</source>
        <translation>Appairer le robot suivant</translation>
    </message>
    <message>
        <source>Pair another robot</source>
        <translation>Appairer un autre robot</translation>
    </message>
    <message>
        <source>Simple Mode</source>
        <translation>Mode simple</translation>
    </message>
    <message>
        <source>Advanced Mode</source>
        <translation>Mode avancé</translation>
    </message>
    <message>
        <source>Pairing in progress...</source>
        <translation>Appairage en cours...</translation>
    </message>
    <message>
        <source>Click &quot;%1&quot; to pair again</source>
        <translation>Cliquez sur &quot;%1&quot; pour appairer à nouveau</translation>
    </message>
    <message>
        <source>Type a network identifier of 1 to 4 hexadecimal digits</source>
        <translation>Saisissez un identifiant de réseau de 1 à 4 chiffres hexadécimaux</translation>
    </message>
</context>
<context>
    <name>WirelessWizardWarningDialog</name>
    <message>
        <source>Open the Wireless Rovix network configurator?</source>
        <translation>Ouvrir le configurateur réseau des Rovix sans fil ?</translation>
    </message>
    <message>
        <source>All Wireless Rovix robots associated to the Wireless dongle plugged on this computer will be disconnected until the Wireless Rovix network configuration window is closed.
Continue?</source>
        <translation>Tous les robots Rovix sans fil associés au dongle sans fil branché sur cet ordinateur seront déconnectés jusqu’à la fermeture de la fenêtre du configurateur réseau des Rovix sans fil.
Continuer ?</translation>
    </message>
</context>
<context>
    <name>tovra::Launcher</name>
    <message>
        <source>Save %1</source>
        <translation>Enregistrer %1</translation>
    </message>
</context>
<context>
    <name>tovra::LauncherWindow</name>
    <message>
        <source>Firmware update in progress</source>
        <translation>Mise à jour du firmware en cours</translation>
    </message>
    <message>
        <source>A firmware update is in progress. Closing Rovix Suite now can leave the robot without a working firmware.
Close anyway?</source>
        <translation>Une mise à jour du firmware est en cours. Fermer Rovix Suite maintenant peut laisser le robot sans firmware fonctionnel.
Fermer quand même ?</translation>
    </message>
</context>
<context>
    <name>tovra::LinkNotOpenedMessage</name>
    <message>
        <source>Link not opened</source>
        <translation>Lien non ouvert</translation>
    </message>
    <message>
        <source>No program on this computer could open %1. Install a web browser, then try again.</source>
        <translation>Aucun programme de cet ordinateur n’a pu ouvrir %1. Installez un navigateur web, puis réessayez.</translation>
    </message>
</context>
<context>
    <name>webview</name>
    <message>
        <source>your location</source>
        <translation>votre position</translation>
    </message>
    <message>
        <source>the microphone</source>
        <translation>le microphone</translation>
    </message>
    <message>
        <source>the camera</source>
        <translation>la caméra</translation>
    </message>
    <message>
        <source>the camera and the microphone</source>
        <translation>la caméra et le microphone</translation>
    </message>
    <message>
        <source>your screen</source>
        <translation>votre écran</translation>
    </message>
    <message>
        <source>notifications</source>
        <translation>les notifications</translation>
    </message>
    <message>
        <source>a feature of this computer</source>
        <translation>une fonction de cet ordinateur</translation>
    </message>
    <message>
        <source>Allow access?</source>
        <translation>Autoriser l’accès ?</translation>
    </message>
    <message>
        <source>This page wants to use %1. Allow it?</source>
        <translation>Cette page veut utiliser %1. L’autoriser ?</translation>
    </message>
</context>
</TS>

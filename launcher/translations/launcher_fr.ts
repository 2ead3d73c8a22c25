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
        <source>%1 must be installed and started outside Rovix Suite.</source>
        <translation>%1 doit être installé et lancé en dehors de Rovix Suite.</translation>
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
</context>
<context>
    <name>tovra::Launcher</name>
    <message>
        <source>Save %1</source>
        <translation>Enregistrer %1</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Velkor::KeshEditor</name>
    <message>
        <source>Clear breakpoint</source>
        <translation>Supprimer le point d&apos;arrêt</translation>
    </message>
    <message>
        <source>Set breakpoint</source>
        <translation>Placer un point d&apos;arrêt</translation>
    </message>
    <message>
        <source>Clear all breakpoints</source>
        <translation>Supprimer tous les points d&apos;arrêt</translation>
    </message>
    <message>
        <source>Insert keyword...</source>
        <translation>Insérer un mot-clé...</translation>
    </message>
</context>
<context>
    <name>Velkor::KeshDocument</name>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1; the file could not be put back as it was and may be incomplete</source>
        <translation>%1 ; le fichier n&apos;a pas pu être remis dans son état précédent et peut être incomplet</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::Block</name>
    <message>
        <source>buttons</source>
        <translation>boutons</translation>
    </message>
    <message>
        <source>horizontal proximity sensors</source>
        <translation>capteurs de proximité horizontaux</translation>
    </message>
    <message>
        <source>ground proximity sensors</source>
        <translation>capteurs de proximité du sol</translation>
    </message>
    <message>
        <source>tap detection / tilt</source>
        <translation>détection de choc / inclinaison</translation>
    </message>
    <message>
        <source>clap detection</source>
        <translation>détection de claquement de mains</translation>
    </message>
    <message>
        <source>timer elapsed</source>
        <translation>minuteur écoulé</translation>
    </message>
    <message>
        <source>state filter</source>
        <translation>filtre d&apos;état</translation>
    </message>
    <message>
        <source>motors</source>
        <translation>moteurs</translation>
    </message>
    <message>
        <source>top colour</source>
        <translation>couleur du dessus</translation>
    </message>
    <message>
        <source>bottom colour</source>
        <translation>couleur du dessous</translation>
    </message>
    <message>
        <source>music</source>
        <translation>musique</translation>
    </message>
    <message>
        <source>timer</source>
        <translation>minuteur</translation>
    </message>
    <message>
        <source>state</source>
        <translation>état</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>left</source>
        <translation>gauche</translation>
    </message>
    <message>
        <source>right</source>
        <translation>droite</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rouge</translation>
    </message>
    <message>
        <source>green</source>
        <translation>vert</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>bleu</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::Compiler</name>
    <message>
        <source>Compilation success</source>
        <translation>Compilation réussie</translation>
    </message>
    <message>
        <source>Line %0: Missing event</source>
        <translation>Ligne %0 : événement manquant</translation>
    </message>
    <message>
        <source>Line %0: Missing action</source>
        <translation>Ligne %0 : action manquante</translation>
    </message>
    <message>
        <source>The event and the state condition in line %0 are the same as in line %1</source>
        <translation>Ligne %0 : même événement et même condition d&apos;état que la ligne %1</translation>
    </message>
    <message>
        <source>The event in line %0 is the same as in line %1</source>
        <translation>Ligne %0 : même événement que la ligne %1</translation>
    </message>
    <message>
        <source>Unknown Pivra error</source>
        <translation>Erreur Pivra inconnue</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::EventActionsSet</name>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Error in XML source file at %0:%1: cannot create block %2</source>
        <translation>Erreur dans le fichier XML en %0:%1 : impossible de créer la carte %2</translation>
    </message>
    <message>
        <source>Error in XML source file at %0:%1: unknown block type %2</source>
        <translation>Erreur dans le fichier XML en %0:%1 : type de carte inconnu %2</translation>
    </message>
    <message>
        <source>Error in XML source file: cannot create block %0</source>
        <translation>Erreur dans le fichier XML : impossible de créer la carte %0</translation>
    </message>
    <message>
        <source>Error in XML source file: unknown block type %0</source>
        <translation>Erreur dans le fichier XML : type de carte inconnu %0</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::ProgramBounds</name>
    <message>
        <source>This program cannot be opened: it has more than %1 lines, more than a program can hold.</source>
        <translation>Ce programme ne peut pas être ouvert : il a plus de %1 lignes, plus qu&apos;un programme ne peut en contenir.</translation>
    </message>
    <message>
        <source>This program cannot be opened: line %1 holds more cards than a line can take (one event card, one state card and at most %2 action cards).</source>
        <translation>Ce programme ne peut pas être ouvert : la ligne %1 contient plus de cartes qu&apos;une ligne ne peut en recevoir (une carte d&apos;événement, une carte d&apos;état et au plus %2 cartes d&apos;action).</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::RovixVisualProgramming</name>
    <message>
        <source>Rovix Visual Programming Language</source>
        <translation>Langage de programmation visuelle Rovix</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Load &amp; Run</source>
        <translation>Charger &amp; exécuter</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Advanced mode</source>
        <translation>Mode avancé</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Capture d&apos;écran</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Événements</translation>
    </message>
    <message>
        <source>Compilation success.</source>
        <translation>Compilation réussie.</translation>
    </message>
    <message>
        <source>show line</source>
        <translation>voir la ligne</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>Please add an event</source>
        <translation>Veuillez ajouter un événement</translation>
    </message>
    <message>
        <source>Please add an action</source>
        <translation>Veuillez ajouter une action</translation>
    </message>
    <message>
        <source>Returning to simple mode</source>
        <translation>Retour au mode simple</translation>
    </message>
    <message>
        <source>Returning to simple mode will discard all advanced blocks and state cards.&lt;p&gt;Are you sure you want to continue?</source>
        <translation>Le retour au mode simple supprimera toutes les cartes avancées et les cartes d&apos;état.&lt;p&gt;Voulez-vous vraiment continuer ?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>The Pivra document has been modified.&lt;p&gt;Do you want to save the changes?</source>
        <translation>Le document Pivra a été modifié.&lt;p&gt;Voulez-vous enregistrer les modifications ?</translation>
    </message>
    <message>
        <source>The Visual Programming Language (Pivra) for the Rovix robot allows to program by associating event and actions blocks.</source>
        <translation>Le langage de programmation visuelle Pivra permet de programmer le robot Rovix en associant des cartes d&apos;événement et d&apos;action.</translation>
    </message>
    <message>
        <source>https://www.velkor-community.org/rovix/pivra/help</source>
        <translation>https://www.velkor-community.org/rovix/pivra/help</translation>
    </message>
    <message>
        <source>Export program as image</source>
        <translation>Exporter le programme en image</translation>
    </message>
    <message>
        <source>The image could not be written to %1: %2.</source>
        <translation>L&apos;image n&apos;a pas pu être enregistrée dans %1 : %2.</translation>
    </message>
    <message>
        <source>This file is incompatible with this version of RovixPivra. It might not work correctly.</source>
        <translation>Ce fichier n&apos;est pas compatible avec cette version de RovixPivra. Il pourrait ne pas fonctionner correctement.</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Incompatible Version</source>
        <translation>Version incompatible</translation>
    </message>
    <message>
        <source>program</source>
        <comment>file name proposed for an exported image</comment>
        <translation>programme</translation>
    </message>
    <message>
        <source>Too many lines</source>
        <translation>Trop de lignes</translation>
    </message>
    <message>
        <source>A program holds at most %1 lines; no line was added.</source>
        <translation>Un programme contient au plus %1 lignes ; aucune ligne n&apos;a été ajoutée.</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::Scene</name>
    <message numerus="yes">
        <source>%n rows could not be read completely:</source>
        <translation>
            <numerusform>%n ligne n&apos;a pas pu être lue entièrement :</numerusform>
            <numerusform>%n lignes n&apos;ont pas pu être lues entièrement :</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation>
            <numerusform>et %n autre.</numerusform>
            <numerusform>et %n autres.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::SnapshotWriter</name>
    <message>
        <source>A visual program for the Rovix robot: each row is an event card followed by the actions it starts.</source>
        <translation>Un programme visuel pour le robot Rovix : chaque ligne est une carte d&apos;événement suivie des actions qu&apos;elle déclenche.</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivraApplication</name>
    <message>
        <source>Save Script</source>
        <translation>Enregistrer le script</translation>
    </message>
    <message>
        <source>Open Script</source>
        <translation>Ouvrir un script</translation>
    </message>
    <message>
        <source>Connecting to Rovix...</source>
        <translation>Connexion à Rovix...</translation>
    </message>
    <message>
        <source>Velkor ver. %0 (build %1/protocol %2);</source>
        <translation>Velkor ver. %0 (build %1/protocole %2);</translation>
    </message>
    <message>
        <source>Ctrl+f</source>
        <translation>Ctrl+f</translation>
    </message>
    <message>
        <source>Connection to Rovix lost... make sure Rovix is on and connect the USB cable/dongle</source>
        <translation>Connexion à Rovix perdue... vérifiez que Rovix est allumé et branchez le câble USB ou le dongle</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>[modified] </source>
        <translation>[modifié] </translation>
    </message>
    <message>
        <source>on %1</source>
        <translation>sur %1</translation>
    </message>
    <message>
        <source>[not connected]</source>
        <translation>[non connecté]</translation>
    </message>
    <message>
        <source>%0 %1 %2 - Rovix Visual Programming Language</source>
        <translation>%0 %1 %2 - Langage de programmation visuelle Rovix</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>The script could not be saved to %0: %1</source>
        <translation>Le script n&apos;a pas pu être enregistré dans %0 : %1</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Error in XML source file: %0 at line %1, column %2</source>
        <translation>Erreur dans le fichier XML : %0 à la ligne %1, colonne %2</translation>
    </message>
    <message>
        <source>No Rovix Pivra data were found in the script file, file ignored.</source>
        <translation>Aucune donnée Rovix Pivra dans le fichier de script, fichier ignoré.</translation>
    </message>
    <message>
        <source>The file %0 is %1, more than any script needs; file ignored.</source>
        <translation>Le fichier %0 est %1, bien plus qu’aucun script n’en a besoin ; fichier ignoré.</translation>
    </message>
    <message>
        <source>The file %0 could not be read: %1.</source>
        <translation>Le fichier %0 n&apos;a pas pu être lu : %1.</translation>
    </message>
</context>
<context>
    <name>XmlInput</name>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>elements nested deeper than %1 levels</source>
        <translation>éléments imbriqués sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>entity definitions are not accepted</source>
        <translation>les définitions d’entités ne sont pas acceptées</translation>
    </message>
    <message>
        <source>larger than %1 MiB</source>
        <translation>plus grand que %1 Mio</translation>
    </message>
    <message>
        <source>an element with more than %1 attributes</source>
        <translation>un élément de plus de %1 attributs</translation>
    </message>
    <message>
        <source>encoding %1 is not supported</source>
        <translation>l’encodage %1 n’est pas pris en charge</translation>
    </message>
    <message>
        <source>declares encoding %1 but is not written in it</source>
        <translation>déclare l’encodage %1 mais n’est pas écrit dans celui-ci</translation>
    </message>
    <message>
        <source>attribute declarations are not accepted</source>
        <translation>les déclarations d’attributs ne sont pas acceptées</translation>
    </message>
    <message>
        <source>an element declaration nested deeper than %1 levels</source>
        <translation>une déclaration d’élément imbriquée sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>bytes not valid in encoding %1</source>
        <translation>des octets non valides dans l’encodage %1</translation>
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
</TS>

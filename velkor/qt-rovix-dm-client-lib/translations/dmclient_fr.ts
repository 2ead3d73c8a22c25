<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>tovra::CompilationResult</name>
    <message>
        <source>Compilation error :</source>
        <translation>Erreur de compilation :</translation>
    </message>
    <message>
        <source>Compilation ok - bytecode: %1, variables %2</source>
        <translation>Compilation réussie - bytecode : %1, variables : %2</translation>
    </message>
</context>
<context>
    <name>tovra::Error</name>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>Unknown node</source>
        <translation>Appareil inconnu</translation>
    </message>
    <message>
        <source>Node busy</source>
        <translation>L’appareil est déjà utilisé</translation>
    </message>
    <message>
        <source>Unsupported variable type</source>
        <translation>Type de variable non pris en charge</translation>
    </message>
    <message>
        <source>Unable to save the wireless settings in the dongle</source>
        <translation>Impossible d’enregistrer les réglages réseau dans le dongle</translation>
    </message>
    <message>
        <source>Unable to save the wireless settings in the robot</source>
        <translation>Impossible d’enregistrer les réglages réseau dans le robot</translation>
    </message>
</context>
<context>
    <name>tovra::RemoteConnectionRequest</name>
    <message>
        <source>Connecting...</source>
        <translation>Connexion...</translation>
    </message>
    <message>
        <source>Handshake...</source>
        <translation>Vérification de la connexion...</translation>
    </message>
    <message>
        <source>You are already connected to this server</source>
        <translation>Vous êtes déjà connecté à ce serveur</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <translation>Le serveur n’a pas répondu à temps</translation>
    </message>
    <message>
        <source>Connection canceled</source>
        <translation>Connexion annulée</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Velkor::AboutBox</name>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source>You can find more information online at &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;.</source>
        <translation>Maggiori informazioni sono disponibili online su &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>This program is part of Velkor, a set of tools which allow beginners to program robots easily and efficiently. For more information about Velkor, visit %1.</source>
        <translation>Questo programma fa parte di Velkor, un insieme di strumenti che permettono ai principianti di programmare robot in modo semplice ed efficace. Per maggiori informazioni su Velkor, visita %1.</translation>
    </message>
    <message>
        <source>Velkor comes with ABSOLUTELY NO WARRANTY. It is distributed under the terms of its &lt;a href=&quot;%1&quot;&gt;licence&lt;/a&gt;.</source>
        <translation>Velkor è fornito SENZA ALCUNA GARANZIA. È distribuito secondo i termini della sua &lt;a href=&quot;%1&quot;&gt;licenza&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Utilizzo</translation>
    </message>
    <message>
        <source>Authors</source>
        <translation>Autori</translation>
    </message>
    <message>
        <source>Thanks To</source>
        <translation>Ringraziamenti</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;a href=&quot;%3&quot;&gt;%1&lt;/a&gt;&lt;/b&gt; version %2</source>
        <translation>&lt;b&gt;&lt;a href=&quot;%3&quot;&gt;%1&lt;/a&gt;&lt;/b&gt; versione %2</translation>
    </message>
    <message>
        <source>The following software are used in Velkor:</source>
        <translation>Velkor utilizza i seguenti software:</translation>
    </message>
    <message>
        <source>build version %1, protocol version %2</source>
        <translation>versione di compilazione %1, versione del protocollo %2</translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation>Librerie</translation>
    </message>
    <message>
        <source>close</source>
        <translation>chiudi</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Informazioni su %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; grant %2&lt;br/&gt;%3</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; finanziamento %2&lt;br/&gt;%3</translation>
    </message>
</context>
</TS>

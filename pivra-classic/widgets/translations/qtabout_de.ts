<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Velkor::AboutBox</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>You can find more information online at &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;.</source>
        <translation>Weitere Informationen finden Sie online unter &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>This program is part of Velkor, a set of tools which allow beginners to program robots easily and efficiently. For more information about Velkor, visit %1.</source>
        <translation>Dieses Programm ist Teil von Velkor, einer Sammlung von Werkzeugen, mit denen Anfänger Roboter einfach und wirkungsvoll programmieren können. Mehr über Velkor erfahren Sie unter %1.</translation>
    </message>
    <message>
        <source>Velkor comes with ABSOLUTELY NO WARRANTY. It is distributed under the terms of its &lt;a href=&quot;%1&quot;&gt;licence&lt;/a&gt;.</source>
        <translation>Velkor wird OHNE JEGLICHE GEWÄHRLEISTUNG bereitgestellt. Es wird unter den Bedingungen seiner &lt;a href=&quot;%1&quot;&gt;Lizenz&lt;/a&gt; verbreitet.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Verwendung</translation>
    </message>
    <message>
        <source>Authors</source>
        <translation>Autoren</translation>
    </message>
    <message>
        <source>Thanks To</source>
        <translation>Dank an</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;a href=&quot;%3&quot;&gt;%1&lt;/a&gt;&lt;/b&gt; version %2</source>
        <translation>&lt;b&gt;&lt;a href=&quot;%3&quot;&gt;%1&lt;/a&gt;&lt;/b&gt; Version %2</translation>
    </message>
    <message>
        <source>The following software are used in Velkor:</source>
        <translation>Folgende Software wird in Velkor verwendet:</translation>
    </message>
    <message>
        <source>build version %1, protocol version %2</source>
        <translation>Build-Version %1, Protokollversion %2</translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation>Bibliotheken</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; grant %2&lt;br/&gt;%3</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; Förderung %2&lt;br/&gt;%3</translation>
    </message>
</context>
</TS>

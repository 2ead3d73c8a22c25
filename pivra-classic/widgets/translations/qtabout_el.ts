<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR">
<context>
    <name>Velkor::AboutBox</name>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can find more information online at &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program is part of Velkor, a set of tools which allow beginners to program robots easily and efficiently. For more information about Velkor, visit %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velkor comes with ABSOLUTELY NO WARRANTY. It is distributed under the terms of its &lt;a href=&quot;%1&quot;&gt;licence&lt;/a&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thanks To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;a href=&quot;%3&quot;&gt;%1&lt;/a&gt;&lt;/b&gt; version %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following software are used in Velkor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>build version %1, protocol version %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; grant %2&lt;br/&gt;%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

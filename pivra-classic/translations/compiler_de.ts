<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Velkor::CompilerTranslator</name>
    <message>
        <source>Broken target description: not enough room for internal variables</source>
        <translation>Fehlerhafte Zielbeschreibung: nicht genug Platz für interne Variablen</translation>
    </message>
    <message>
        <source>Execution stack will overflow, check for any recursive subroutine call and cut long mathematical expressions</source>
        <translation>Der Ausführungsstapel wird überlaufen. Prüfen Sie, ob Unterprogramme sich rekursiv aufrufen, und teilen Sie lange mathematische Ausdrücke auf</translation>
    </message>
    <message>
        <source>Script too big for target bytecode size</source>
        <translation>Das Skript ist zu groß für den Bytecode-Speicher des Ziels</translation>
    </message>
    <message>
        <source>%0 is not a defined variable</source>
        <translation>%0 ist keine definierte Variable</translation>
    </message>
    <message>
        <source>%0 is not a defined variable, do you mean %1?</source>
        <translation>%0 ist keine definierte Variable, meinen Sie %1?</translation>
    </message>
    <message>
        <source>Target does not provide function %0</source>
        <translation>Das Ziel bietet die Funktion %0 nicht an</translation>
    </message>
    <message>
        <source>Target does not provide function %0, do you mean %1?</source>
        <translation>Das Ziel bietet die Funktion %0 nicht an, meinen Sie %1?</translation>
    </message>
    <message>
        <source>Constant %0 not defined</source>
        <translation>Konstante %0 ist nicht definiert</translation>
    </message>
    <message>
        <source>Constant %0 not defined, do you mean %1?</source>
        <translation>Konstante %0 ist nicht definiert, meinen Sie %1?</translation>
    </message>
    <message>
        <source>%0 is not a known event</source>
        <translation>%0 ist kein bekanntes Ereignis</translation>
    </message>
    <message>
        <source>%0 is not a known event, do you mean %1?</source>
        <translation>%0 ist kein bekanntes Ereignis, meinen Sie %1?</translation>
    </message>
    <message>
        <source>%0 is a local event that you cannot emit</source>
        <translation>%0 ist ein lokales Ereignis, das nicht ausgelöst werden kann</translation>
    </message>
    <message>
        <source>Subroutine %0 does not exists</source>
        <translation>Das Unterprogramm %0 existiert nicht</translation>
    </message>
    <message>
        <source>Subroutine %0 does not exists, do you mean %1?</source>
        <translation>Das Unterprogramm %0 existiert nicht, meinen Sie %1?</translation>
    </message>
    <message>
        <source>Line: </source>
        <translation>Zeile: </translation>
    </message>
    <message>
        <source> Col: </source>
        <translation> Spalte: </translation>
    </message>
    <message>
        <source>Unbalanced comment block</source>
        <translation>Kommentarblock nicht abgeschlossen</translation>
    </message>
    <message>
        <source>Syntax error</source>
        <translation>Syntaxfehler</translation>
    </message>
    <message>
        <source>Identifiers must begin with _ or an alphanumeric character, found unicode character 0x%0 instead</source>
        <translation>Bezeichner müssen mit _ oder einem alphanumerischen Zeichen beginnen, gefunden wurde aber das Unicode-Zeichen 0x%0</translation>
    </message>
    <message>
        <source>Error in hexadecimal number</source>
        <translation>Fehler in einer Hexadezimalzahl</translation>
    </message>
    <message>
        <source>Error in binary number</source>
        <translation>Fehler in einer Binärzahl</translation>
    </message>
    <message>
        <source>Error in number, invalid base</source>
        <translation>Fehler in einer Zahl, ungültige Basis</translation>
    </message>
    <message>
        <source>Error in number</source>
        <translation>Fehler in einer Zahl</translation>
    </message>
    <message>
        <source>Internal compiler error, please report a bug containing the source which triggered this error</source>
        <translation>Interner Compilerfehler. Bitte melden Sie den Fehler zusammen mit dem Quelltext, der ihn ausgelöst hat</translation>
    </message>
    <message>
        <source>Expecting %0, found %1 instead</source>
        <translation>%0 erwartet, aber %1 gefunden</translation>
    </message>
    <message>
        <source>Integer value %0 out of [0;4095] range</source>
        <translation>Der ganzzahlige Wert %0 liegt außerhalb des Bereichs [0;4095]</translation>
    </message>
    <message>
        <source>Integer value %0 out of [0;65535] range</source>
        <translation>Der ganzzahlige Wert %0 liegt außerhalb des Bereichs [0;65535]</translation>
    </message>
    <message>
        <source>Integer value %0 out of [0;32767] range</source>
        <translation>Der ganzzahlige Wert %0 liegt außerhalb des Bereichs [0;32767]</translation>
    </message>
    <message>
        <source>Integer value %0 out of [-32768;32767] range</source>
        <translation>Der ganzzahlige Wert %0 liegt außerhalb des Bereichs [-32768;32767]</translation>
    </message>
    <message>
        <source>Constant %0 has value %1, which is out of [0;32767] range</source>
        <translation>Die Konstante %0 hat den Wert %1, der außerhalb des Bereichs [0;32767] liegt</translation>
    </message>
    <message>
        <source>Constant %0 has value %1, which is out of [-32768;32767] range</source>
        <translation>Die Konstante %0 hat den Wert %1, der außerhalb des Bereichs [-32768;32767] liegt</translation>
    </message>
    <message>
        <source>Expecting one of %0; but found %1 instead</source>
        <translation>Eines von %0 erwartet, aber %1 gefunden</translation>
    </message>
    <message>
        <source>Not enough free space to allocate this tempory variable</source>
        <translation>Nicht genug freier Speicher für diese temporäre Variable</translation>
    </message>
    <message>
        <source>Variable definition is allowed only at the beginning of the program before any statement</source>
        <translation>Variablen dürfen nur am Anfang des Programms definiert werden, vor allen Anweisungen</translation>
    </message>
    <message>
        <source>Expecting identifier, found %0</source>
        <translation>Bezeichner erwartet, aber %0 gefunden</translation>
    </message>
    <message>
        <source>Constant %0 is already defined</source>
        <translation>Die Konstante %0 ist bereits definiert</translation>
    </message>
    <message>
        <source>Variable %0 is already defined</source>
        <translation>Die Variable %0 ist bereits definiert</translation>
    </message>
    <message>
        <source>Variable %0 has the same name as a constant</source>
        <translation>Die Variable %0 hat denselben Namen wie eine Konstante</translation>
    </message>
    <message>
        <source>Array %0 has undefined size</source>
        <translation>Das Array %0 hat keine festgelegte Größe</translation>
    </message>
    <message>
        <source>No more free variable space</source>
        <translation>Kein freier Speicher für Variablen mehr</translation>
    </message>
    <message>
        <source>Expecting assignment, found %0 instead</source>
        <translation>Zuweisung erwartet, aber %0 gefunden</translation>
    </message>
    <message>
        <source>Null steps are not allowed in for loops</source>
        <translation>Die Schrittweite 0 ist in for-Schleifen nicht erlaubt</translation>
    </message>
    <message>
        <source>Start index must be lower than end index in increasing loops</source>
        <translation>In aufsteigenden Schleifen muss der Startindex kleiner als der Endindex sein</translation>
    </message>
    <message>
        <source>Start index must be higher than end index in decreasing loops</source>
        <translation>In absteigenden Schleifen muss der Startindex größer als der Endindex sein</translation>
    </message>
    <message>
        <source>End index cannot be 32767 in increasing loops</source>
        <translation>In aufsteigenden Schleifen darf der Endindex nicht 32767 sein</translation>
    </message>
    <message>
        <source>End index cannot be -32768 in decreasing loops</source>
        <translation>In absteigenden Schleifen darf der Endindex nicht -32768 sein</translation>
    </message>
    <message>
        <source>Event %0 is already implemented</source>
        <translation>Das Ereignis %0 ist bereits implementiert</translation>
    </message>
    <message>
        <source>Event %0 needs an array of size %1 or smaller, but one of size %2 is passed</source>
        <translation>Das Ereignis %0 braucht ein Array der Größe %1 oder kleiner, übergeben wurde aber eines der Größe %2</translation>
    </message>
    <message>
        <source>Event %0 needs an array of size %1, but one of size %2 is passed</source>
        <translation>Das Ereignis %0 braucht ein Array der Größe %1, übergeben wurde aber eines der Größe %2</translation>
    </message>
    <message>
        <source>Subroutine %0 is already defined</source>
        <translation>Das Unterprogramm %0 ist bereits definiert</translation>
    </message>
    <message>
        <source>Expecting a constant expression as a second index</source>
        <translation>Als zweiter Index wird ein konstanter Ausdruck erwartet</translation>
    </message>
    <message>
        <source>End of range index must be lower or equal to start of range index</source>
        <translation>Der Index am Ende des Bereichs muss kleiner oder gleich dem Index am Anfang des Bereichs sein</translation>
    </message>
    <message>
        <source>Array size: result is negative (%0)</source>
        <translation>Array-Größe: Das Ergebnis ist negativ (%0)</translation>
    </message>
    <message>
        <source>Array size: result is null</source>
        <translation>Array-Größe: Das Ergebnis ist null</translation>
    </message>
    <message>
        <source>Not a valid constant expression</source>
        <translation>Kein gültiger konstanter Ausdruck</translation>
    </message>
    <message>
        <source>Function %0 requires no argument, some are used</source>
        <translation>Die Funktion %0 erwartet keine Argumente, es wurden aber welche angegeben</translation>
    </message>
    <message>
        <source>Function %0 requires %1 arguments, only %2 are provided</source>
        <translation>Die Funktion %0 erwartet %1 Argumente, es wurden nur %2 angegeben</translation>
    </message>
    <message>
        <source>Argument %0 (%1) of function %2 is of size %3, function definition demands size %4</source>
        <translation>Das Argument %0 (%1) der Funktion %2 hat die Größe %3, die Definition der Funktion verlangt die Größe %4</translation>
    </message>
    <message>
        <source>Argument %0 (%1) of function %2 is of size %3, while a previous instance of the template parameter was of size %4</source>
        <translation>Das Argument %0 (%1) der Funktion %2 hat die Größe %3, eine frühere Instanz des Vorlagenparameters hatte aber die Größe %4</translation>
    </message>
    <message>
        <source>Function %0 requires %1 arguments, more are used</source>
        <translation>Die Funktion %0 erwartet %1 Argumente, es wurden mehr angegeben</translation>
    </message>
    <message>
        <source>Unexpected token when building UnaryArithmeticAssignmentNode</source>
        <translation>Unerwartetes Token beim Aufbau von UnaryArithmeticAssignmentNode</translation>
    </message>
    <message>
        <source>Expecting an assignment to a variable, found %0 instead</source>
        <translation>Zuweisung an eine Variable erwartet, aber %0 gefunden</translation>
    </message>
    <message>
        <source>Access of array %0 out of bounds: accessing index %1 while array is of size %2</source>
        <translation>Zugriff außerhalb des Arrays %0: Index %1, das Array hat aber die Größe %2</translation>
    </message>
    <message>
        <source>Size error! Size of array1 = %0 ; size of array2 = %1</source>
        <translation>Größenfehler! Größe von Array 1 = %0; Größe von Array 2 = %1</translation>
    </message>
    <message>
        <source>Condition of the if cannot be a vector</source>
        <translation>Die Bedingung von if darf kein Vektor sein</translation>
    </message>
    <message>
        <source>Condition of the while cannot be a vector</source>
        <translation>Die Bedingung von while darf kein Vektor sein</translation>
    </message>
    <message>
        <source>MemoryVectorNode::getVectorSize: illegal operation</source>
        <translation>MemoryVectorNode::getVectorSize: unzulässige Operation</translation>
    </message>
    <message>
        <source>Infinite loops not allowed</source>
        <translation>Endlosschleifen sind nicht erlaubt</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division durch null</translation>
    </message>
    <message>
        <source>-32768 has no positive correspondance in 16 bits integers</source>
        <translation>-32768 hat bei 16-Bit-Ganzzahlen keine positive Entsprechung</translation>
    </message>
    <message>
        <source>Out of bound static array access. Trying to read index %0 of array %1 of size %2</source>
        <translation>Zugriff außerhalb eines statischen Arrays: Index %0 des Arrays %1 der Größe %2 soll gelesen werden</translation>
    </message>
    <message>
        <source>Out of bound static array access. Trying to write index %0 of array %1 of size %2</source>
        <translation>Zugriff außerhalb eines statischen Arrays: Index %0 des Arrays %1 der Größe %2 soll geschrieben werden</translation>
    </message>
    <message>
        <source>Expecting %0 type, found %1 type instead</source>
        <translation>Typ %0 erwartet, aber Typ %1 gefunden</translation>
    </message>
    <message>
        <source>Expecting a condition, found a %0 instead</source>
        <translation>Bedingung erwartet, aber %0 gefunden</translation>
    </message>
    <message>
        <source>end of stream</source>
        <translation>Ende des Programmtexts</translation>
    </message>
    <message>
        <source>when keyword</source>
        <translation>Schlüsselwort when</translation>
    </message>
    <message>
        <source>emit keyword</source>
        <translation>Schlüsselwort emit</translation>
    </message>
    <message>
        <source>_emit keyword</source>
        <translation>Schlüsselwort _emit</translation>
    </message>
    <message>
        <source>for keyword</source>
        <translation>Schlüsselwort for</translation>
    </message>
    <message>
        <source>in keyword</source>
        <translation>Schlüsselwort in</translation>
    </message>
    <message>
        <source>step keyword</source>
        <translation>Schlüsselwort step</translation>
    </message>
    <message>
        <source>while keyword</source>
        <translation>Schlüsselwort while</translation>
    </message>
    <message>
        <source>do keyword</source>
        <translation>Schlüsselwort do</translation>
    </message>
    <message>
        <source>if keyword</source>
        <translation>Schlüsselwort if</translation>
    </message>
    <message>
        <source>then keyword</source>
        <translation>Schlüsselwort then</translation>
    </message>
    <message>
        <source>else keyword</source>
        <translation>Schlüsselwort else</translation>
    </message>
    <message>
        <source>elseif keyword</source>
        <translation>Schlüsselwort elseif</translation>
    </message>
    <message>
        <source>end keyword</source>
        <translation>Schlüsselwort end</translation>
    </message>
    <message>
        <source>var keyword</source>
        <translation>Schlüsselwort var</translation>
    </message>
    <message>
        <source>const keyword</source>
        <translation>Schlüsselwort const</translation>
    </message>
    <message>
        <source>call keyword</source>
        <translation>Schlüsselwort call</translation>
    </message>
    <message>
        <source>sub keyword</source>
        <translation>Schlüsselwort sub</translation>
    </message>
    <message>
        <source>callsub keyword</source>
        <translation>Schlüsselwort callsub</translation>
    </message>
    <message>
        <source>onevent keyword</source>
        <translation>Schlüsselwort onevent</translation>
    </message>
    <message>
        <source>abs keyword</source>
        <translation>Schlüsselwort abs</translation>
    </message>
    <message>
        <source>return keyword</source>
        <translation>Schlüsselwort return</translation>
    </message>
    <message>
        <source>string</source>
        <translation>Zeichenkette</translation>
    </message>
    <message>
        <source>integer</source>
        <translation>Ganzzahl</translation>
    </message>
    <message>
        <source>( (open parenthesis)</source>
        <translation>( (öffnende Klammer)</translation>
    </message>
    <message>
        <source>) (close parenthesis)</source>
        <translation>) (schließende Klammer)</translation>
    </message>
    <message>
        <source>[ (open bracket)</source>
        <translation>[ (öffnende eckige Klammer)</translation>
    </message>
    <message>
        <source>] (close bracket)</source>
        <translation>] (schließende eckige Klammer)</translation>
    </message>
    <message>
        <source>: (colon)</source>
        <translation>: (Doppelpunkt)</translation>
    </message>
    <message>
        <source>, (comma)</source>
        <translation>, (Komma)</translation>
    </message>
    <message>
        <source>= (assignation)</source>
        <translation>= (Zuweisung)</translation>
    </message>
    <message>
        <source>or</source>
        <translation>or</translation>
    </message>
    <message>
        <source>and</source>
        <translation>and</translation>
    </message>
    <message>
        <source>not</source>
        <translation>not</translation>
    </message>
    <message>
        <source>binary or</source>
        <translation>bitweises Oder</translation>
    </message>
    <message>
        <source>binary xor</source>
        <translation>bitweises exklusives Oder</translation>
    </message>
    <message>
        <source>binary and</source>
        <translation>bitweises Und</translation>
    </message>
    <message>
        <source>binary not</source>
        <translation>bitweises Nicht</translation>
    </message>
    <message>
        <source>binary or equal</source>
        <translation>bitweises Oder mit Zuweisung</translation>
    </message>
    <message>
        <source>binary xor equal</source>
        <translation>bitweises exklusives Oder mit Zuweisung</translation>
    </message>
    <message>
        <source>binary and equal</source>
        <translation>bitweises Und mit Zuweisung</translation>
    </message>
    <message>
        <source>== (equal to)</source>
        <translation>== (gleich)</translation>
    </message>
    <message>
        <source>!= (not equal to)</source>
        <translation>!= (ungleich)</translation>
    </message>
    <message>
        <source>&gt; (bigger than)</source>
        <translation>&gt; (größer als)</translation>
    </message>
    <message>
        <source>&gt;= (bigger or equal than)</source>
        <translation>&gt;= (größer oder gleich)</translation>
    </message>
    <message>
        <source>&lt; (smaller than)</source>
        <translation>&lt; (kleiner als)</translation>
    </message>
    <message>
        <source>&lt;= (smaller or equal than)</source>
        <translation>&lt;= (kleiner oder gleich)</translation>
    </message>
    <message>
        <source>&lt;&lt; (shift left)</source>
        <translation>&lt;&lt; (Linksverschiebung)</translation>
    </message>
    <message>
        <source>&gt;&gt; (shift right)</source>
        <translation>&gt;&gt; (Rechtsverschiebung)</translation>
    </message>
    <message>
        <source>&lt;&lt;= (shift left equal)</source>
        <translation>&lt;&lt;= (Linksverschiebung mit Zuweisung)</translation>
    </message>
    <message>
        <source>&gt;&gt;= (shift right equal)</source>
        <translation>&gt;&gt;= (Rechtsverschiebung mit Zuweisung)</translation>
    </message>
    <message>
        <source>+ (plus)</source>
        <translation>+ (plus)</translation>
    </message>
    <message>
        <source>- (minus)</source>
        <translation>- (minus)</translation>
    </message>
    <message>
        <source>+= (plus equal)</source>
        <translation>+= (plus mit Zuweisung)</translation>
    </message>
    <message>
        <source>-= (minus equal)</source>
        <translation>-= (minus mit Zuweisung)</translation>
    </message>
    <message>
        <source>++ (plus plus)</source>
        <translation>++ (um eins erhöhen)</translation>
    </message>
    <message>
        <source>-- (minus minus)</source>
        <translation>-- (um eins verringern)</translation>
    </message>
    <message>
        <source>* (time)</source>
        <translation>* (mal)</translation>
    </message>
    <message>
        <source>/ (divide)</source>
        <translation>/ (geteilt durch)</translation>
    </message>
    <message>
        <source>modulo</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>*= (time equal)</source>
        <translation>*= (mal mit Zuweisung)</translation>
    </message>
    <message>
        <source>/= (divide equal)</source>
        <translation>/= (geteilt durch mit Zuweisung)</translation>
    </message>
    <message>
        <source>modulo equal</source>
        <translation>Modulo mit Zuweisung</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
</TS>

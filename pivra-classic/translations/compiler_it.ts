<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Velkor::CompilerTranslator</name>
    <message>
        <source>Broken target description: not enough room for internal variables</source>
        <translation>Descrizione del target non valida: spazio insufficiente per le variabili interne</translation>
    </message>
    <message>
        <source>Execution stack will overflow, check for any recursive subroutine call and cut long mathematical expressions</source>
        <translation>Lo stack di esecuzione andrà in overflow: controlla eventuali chiamate ricorsive di subroutine e spezza le espressioni matematiche lunghe</translation>
    </message>
    <message>
        <source>Script too big for target bytecode size</source>
        <translation>Script troppo grande per la memoria bytecode del target</translation>
    </message>
    <message>
        <source>%0 is not a defined variable</source>
        <translation>%0 non è una variabile definita</translation>
    </message>
    <message>
        <source>%0 is not a defined variable, do you mean %1?</source>
        <translation>%0 non è una variabile definita, intendevi %1?</translation>
    </message>
    <message>
        <source>Target does not provide function %0</source>
        <translation>Il target non fornisce la funzione %0</translation>
    </message>
    <message>
        <source>Target does not provide function %0, do you mean %1?</source>
        <translation>Il target non fornisce la funzione %0, intendevi %1?</translation>
    </message>
    <message>
        <source>Constant %0 not defined</source>
        <translation>Costante %0 non definita</translation>
    </message>
    <message>
        <source>Constant %0 not defined, do you mean %1?</source>
        <translation>Costante %0 non definita, intendevi %1?</translation>
    </message>
    <message>
        <source>%0 is not a known event</source>
        <translation>%0 non è un evento noto</translation>
    </message>
    <message>
        <source>%0 is not a known event, do you mean %1?</source>
        <translation>%0 non è un evento noto, intendevi %1?</translation>
    </message>
    <message>
        <source>%0 is a local event that you cannot emit</source>
        <translation>%0 è un evento locale che non puoi emettere</translation>
    </message>
    <message>
        <source>Subroutine %0 does not exists</source>
        <translation>La subroutine %0 non esiste</translation>
    </message>
    <message>
        <source>Subroutine %0 does not exists, do you mean %1?</source>
        <translation>La subroutine %0 non esiste, intendevi %1?</translation>
    </message>
    <message>
        <source>Line: </source>
        <translation>Riga: </translation>
    </message>
    <message>
        <source> Col: </source>
        <translation> Colonna: </translation>
    </message>
    <message>
        <source>Unbalanced comment block</source>
        <translation>Blocco di commento non chiuso</translation>
    </message>
    <message>
        <source>Syntax error</source>
        <translation>Errore di sintassi</translation>
    </message>
    <message>
        <source>Identifiers must begin with _ or an alphanumeric character, found unicode character 0x%0 instead</source>
        <translation>Gli identificatori devono iniziare con _ o con un carattere alfanumerico, trovato invece il carattere Unicode 0x%0</translation>
    </message>
    <message>
        <source>Error in hexadecimal number</source>
        <translation>Errore in un numero esadecimale</translation>
    </message>
    <message>
        <source>Error in binary number</source>
        <translation>Errore in un numero binario</translation>
    </message>
    <message>
        <source>Error in number, invalid base</source>
        <translation>Errore in un numero, base non valida</translation>
    </message>
    <message>
        <source>Error in number</source>
        <translation>Errore in un numero</translation>
    </message>
    <message>
        <source>Internal compiler error, please report a bug containing the source which triggered this error</source>
        <translation>Errore interno del compilatore, segnala il problema allegando il codice sorgente che ha causato questo errore</translation>
    </message>
    <message>
        <source>Expecting %0, found %1 instead</source>
        <translation>Atteso %0, trovato invece %1</translation>
    </message>
    <message>
        <source>Integer value %0 out of [0;4095] range</source>
        <translation>Il valore intero %0 è fuori dall&apos;intervallo [0;4095]</translation>
    </message>
    <message>
        <source>Integer value %0 out of [0;65535] range</source>
        <translation>Il valore intero %0 è fuori dall&apos;intervallo [0;65535]</translation>
    </message>
    <message>
        <source>Integer value %0 out of [0;32767] range</source>
        <translation>Il valore intero %0 è fuori dall&apos;intervallo [0;32767]</translation>
    </message>
    <message>
        <source>Integer value %0 out of [-32768;32767] range</source>
        <translation>Il valore intero %0 è fuori dall&apos;intervallo [-32768;32767]</translation>
    </message>
    <message>
        <source>Constant %0 has value %1, which is out of [0;32767] range</source>
        <translation>La costante %0 vale %1, che è fuori dall&apos;intervallo [0;32767]</translation>
    </message>
    <message>
        <source>Constant %0 has value %1, which is out of [-32768;32767] range</source>
        <translation>La costante %0 vale %1, che è fuori dall&apos;intervallo [-32768;32767]</translation>
    </message>
    <message>
        <source>Expecting one of %0; but found %1 instead</source>
        <translation>Atteso uno tra %0, trovato invece %1</translation>
    </message>
    <message>
        <source>Not enough free space to allocate this tempory variable</source>
        <translation>Spazio libero insufficiente per allocare questa variabile temporanea</translation>
    </message>
    <message>
        <source>Variable definition is allowed only at the beginning of the program before any statement</source>
        <translation>Le variabili si possono definire solo all&apos;inizio del programma, prima di ogni istruzione</translation>
    </message>
    <message>
        <source>Expecting identifier, found %0</source>
        <translation>Atteso un identificatore, trovato %0</translation>
    </message>
    <message>
        <source>Constant %0 is already defined</source>
        <translation>La costante %0 è già definita</translation>
    </message>
    <message>
        <source>Variable %0 is already defined</source>
        <translation>La variabile %0 è già definita</translation>
    </message>
    <message>
        <source>Variable %0 has the same name as a constant</source>
        <translation>La variabile %0 ha lo stesso nome di una costante</translation>
    </message>
    <message>
        <source>Array %0 has undefined size</source>
        <translation>L&apos;array %0 non ha una dimensione definita</translation>
    </message>
    <message>
        <source>No more free variable space</source>
        <translation>Spazio per le variabili esaurito</translation>
    </message>
    <message>
        <source>Expecting assignment, found %0 instead</source>
        <translation>Attesa un&apos;assegnazione, trovato invece %0</translation>
    </message>
    <message>
        <source>Null steps are not allowed in for loops</source>
        <translation>Un passo nullo non è consentito nei cicli for</translation>
    </message>
    <message>
        <source>Start index must be lower than end index in increasing loops</source>
        <translation>Nei cicli crescenti l&apos;indice iniziale deve essere minore dell&apos;indice finale</translation>
    </message>
    <message>
        <source>Start index must be higher than end index in decreasing loops</source>
        <translation>Nei cicli decrescenti l&apos;indice iniziale deve essere maggiore dell&apos;indice finale</translation>
    </message>
    <message>
        <source>End index cannot be 32767 in increasing loops</source>
        <translation>Nei cicli crescenti l&apos;indice finale non può essere 32767</translation>
    </message>
    <message>
        <source>End index cannot be -32768 in decreasing loops</source>
        <translation>Nei cicli decrescenti l&apos;indice finale non può essere -32768</translation>
    </message>
    <message>
        <source>Event %0 is already implemented</source>
        <translation>L&apos;evento %0 è già implementato</translation>
    </message>
    <message>
        <source>Event %0 needs an array of size %1 or smaller, but one of size %2 is passed</source>
        <translation>L&apos;evento %0 richiede un array di dimensione %1 o inferiore, ma ne è stato passato uno di dimensione %2</translation>
    </message>
    <message>
        <source>Event %0 needs an array of size %1, but one of size %2 is passed</source>
        <translation>L&apos;evento %0 richiede un array di dimensione %1, ma ne è stato passato uno di dimensione %2</translation>
    </message>
    <message>
        <source>Subroutine %0 is already defined</source>
        <translation>La subroutine %0 è già definita</translation>
    </message>
    <message>
        <source>Expecting a constant expression as a second index</source>
        <translation>Attesa un&apos;espressione costante come secondo indice</translation>
    </message>
    <message>
        <source>End of range index must be lower or equal to start of range index</source>
        <translation>L&apos;indice di fine intervallo deve essere minore o uguale all&apos;indice di inizio intervallo</translation>
    </message>
    <message>
        <source>Array size: result is negative (%0)</source>
        <translation>Dimensione dell&apos;array: il risultato è negativo (%0)</translation>
    </message>
    <message>
        <source>Array size: result is null</source>
        <translation>Dimensione dell&apos;array: il risultato è zero</translation>
    </message>
    <message>
        <source>Not a valid constant expression</source>
        <translation>Espressione costante non valida</translation>
    </message>
    <message>
        <source>Function %0 requires no argument, some are used</source>
        <translation>La funzione %0 non richiede argomenti, ma ne sono stati usati</translation>
    </message>
    <message>
        <source>Function %0 requires %1 arguments, only %2 are provided</source>
        <translation>La funzione %0 richiede %1 argomenti, ne sono stati forniti solo %2</translation>
    </message>
    <message>
        <source>Argument %0 (%1) of function %2 is of size %3, function definition demands size %4</source>
        <translation>L&apos;argomento %0 (%1) della funzione %2 ha dimensione %3, la definizione della funzione richiede dimensione %4</translation>
    </message>
    <message>
        <source>Argument %0 (%1) of function %2 is of size %3, while a previous instance of the template parameter was of size %4</source>
        <translation>L&apos;argomento %0 (%1) della funzione %2 ha dimensione %3, mentre un&apos;istanza precedente del parametro template aveva dimensione %4</translation>
    </message>
    <message>
        <source>Function %0 requires %1 arguments, more are used</source>
        <translation>La funzione %0 richiede %1 argomenti, ne sono stati usati di più</translation>
    </message>
    <message>
        <source>Unexpected token when building UnaryArithmeticAssignmentNode</source>
        <translation>Token inatteso durante la costruzione di UnaryArithmeticAssignmentNode</translation>
    </message>
    <message>
        <source>Expecting an assignment to a variable, found %0 instead</source>
        <translation>Attesa un&apos;assegnazione a una variabile, trovato invece %0</translation>
    </message>
    <message>
        <source>Access of array %0 out of bounds: accessing index %1 while array is of size %2</source>
        <translation>Accesso all&apos;array %0 fuori dai limiti: accesso all&apos;indice %1 mentre l&apos;array ha dimensione %2</translation>
    </message>
    <message>
        <source>Size error! Size of array1 = %0 ; size of array2 = %1</source>
        <translation>Errore di dimensione! Dimensione dell&apos;array 1 = %0; dimensione dell&apos;array 2 = %1</translation>
    </message>
    <message>
        <source>Condition of the if cannot be a vector</source>
        <translation>La condizione dell&apos;if non può essere un vettore</translation>
    </message>
    <message>
        <source>Condition of the while cannot be a vector</source>
        <translation>La condizione del while non può essere un vettore</translation>
    </message>
    <message>
        <source>MemoryVectorNode::getVectorSize: illegal operation</source>
        <translation>MemoryVectorNode::getVectorSize: operazione non consentita</translation>
    </message>
    <message>
        <source>Infinite loops not allowed</source>
        <translation>I cicli infiniti non sono consentiti</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Divisione per zero</translation>
    </message>
    <message>
        <source>-32768 has no positive correspondance in 16 bits integers</source>
        <translation>-32768 non ha un corrispondente positivo negli interi a 16 bit</translation>
    </message>
    <message>
        <source>Out of bound static array access. Trying to read index %0 of array %1 of size %2</source>
        <translation>Accesso fuori dai limiti a un array statico: tentativo di leggere l&apos;indice %0 dell&apos;array %1 di dimensione %2</translation>
    </message>
    <message>
        <source>Out of bound static array access. Trying to write index %0 of array %1 of size %2</source>
        <translation>Accesso fuori dai limiti a un array statico: tentativo di scrivere l&apos;indice %0 dell&apos;array %1 di dimensione %2</translation>
    </message>
    <message>
        <source>Expecting %0 type, found %1 type instead</source>
        <translation>Atteso il tipo %0, trovato invece il tipo %1</translation>
    </message>
    <message>
        <source>Expecting a condition, found a %0 instead</source>
        <translation>Attesa una condizione, trovato invece %0</translation>
    </message>
    <message>
        <source>end of stream</source>
        <translation>fine del testo del programma</translation>
    </message>
    <message>
        <source>when keyword</source>
        <translation>parola chiave when</translation>
    </message>
    <message>
        <source>emit keyword</source>
        <translation>parola chiave emit</translation>
    </message>
    <message>
        <source>_emit keyword</source>
        <translation>parola chiave _emit</translation>
    </message>
    <message>
        <source>for keyword</source>
        <translation>parola chiave for</translation>
    </message>
    <message>
        <source>in keyword</source>
        <translation>parola chiave in</translation>
    </message>
    <message>
        <source>step keyword</source>
        <translation>parola chiave step</translation>
    </message>
    <message>
        <source>while keyword</source>
        <translation>parola chiave while</translation>
    </message>
    <message>
        <source>do keyword</source>
        <translation>parola chiave do</translation>
    </message>
    <message>
        <source>if keyword</source>
        <translation>parola chiave if</translation>
    </message>
    <message>
        <source>then keyword</source>
        <translation>parola chiave then</translation>
    </message>
    <message>
        <source>else keyword</source>
        <translation>parola chiave else</translation>
    </message>
    <message>
        <source>elseif keyword</source>
        <translation>parola chiave elseif</translation>
    </message>
    <message>
        <source>end keyword</source>
        <translation>parola chiave end</translation>
    </message>
    <message>
        <source>var keyword</source>
        <translation>parola chiave var</translation>
    </message>
    <message>
        <source>const keyword</source>
        <translation>parola chiave const</translation>
    </message>
    <message>
        <source>call keyword</source>
        <translation>parola chiave call</translation>
    </message>
    <message>
        <source>sub keyword</source>
        <translation>parola chiave sub</translation>
    </message>
    <message>
        <source>callsub keyword</source>
        <translation>parola chiave callsub</translation>
    </message>
    <message>
        <source>onevent keyword</source>
        <translation>parola chiave onevent</translation>
    </message>
    <message>
        <source>abs keyword</source>
        <translation>parola chiave abs</translation>
    </message>
    <message>
        <source>return keyword</source>
        <translation>parola chiave return</translation>
    </message>
    <message>
        <source>string</source>
        <translation>stringa</translation>
    </message>
    <message>
        <source>integer</source>
        <translation>intero</translation>
    </message>
    <message>
        <source>( (open parenthesis)</source>
        <translation>( (parentesi tonda aperta)</translation>
    </message>
    <message>
        <source>) (close parenthesis)</source>
        <translation>) (parentesi tonda chiusa)</translation>
    </message>
    <message>
        <source>[ (open bracket)</source>
        <translation>[ (parentesi quadra aperta)</translation>
    </message>
    <message>
        <source>] (close bracket)</source>
        <translation>] (parentesi quadra chiusa)</translation>
    </message>
    <message>
        <source>: (colon)</source>
        <translation>: (due punti)</translation>
    </message>
    <message>
        <source>, (comma)</source>
        <translation>, (virgola)</translation>
    </message>
    <message>
        <source>= (assignation)</source>
        <translation>= (assegnazione)</translation>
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
        <translation>or bit a bit</translation>
    </message>
    <message>
        <source>binary xor</source>
        <translation>xor bit a bit</translation>
    </message>
    <message>
        <source>binary and</source>
        <translation>and bit a bit</translation>
    </message>
    <message>
        <source>binary not</source>
        <translation>not bit a bit</translation>
    </message>
    <message>
        <source>binary or equal</source>
        <translation>or bit a bit con assegnazione</translation>
    </message>
    <message>
        <source>binary xor equal</source>
        <translation>xor bit a bit con assegnazione</translation>
    </message>
    <message>
        <source>binary and equal</source>
        <translation>and bit a bit con assegnazione</translation>
    </message>
    <message>
        <source>== (equal to)</source>
        <translation>== (uguale a)</translation>
    </message>
    <message>
        <source>!= (not equal to)</source>
        <translation>!= (diverso da)</translation>
    </message>
    <message>
        <source>&gt; (bigger than)</source>
        <translation>&gt; (maggiore di)</translation>
    </message>
    <message>
        <source>&gt;= (bigger or equal than)</source>
        <translation>&gt;= (maggiore o uguale a)</translation>
    </message>
    <message>
        <source>&lt; (smaller than)</source>
        <translation>&lt; (minore di)</translation>
    </message>
    <message>
        <source>&lt;= (smaller or equal than)</source>
        <translation>&lt;= (minore o uguale a)</translation>
    </message>
    <message>
        <source>&lt;&lt; (shift left)</source>
        <translation>&lt;&lt; (scorrimento a sinistra)</translation>
    </message>
    <message>
        <source>&gt;&gt; (shift right)</source>
        <translation>&gt;&gt; (scorrimento a destra)</translation>
    </message>
    <message>
        <source>&lt;&lt;= (shift left equal)</source>
        <translation>&lt;&lt;= (scorrimento a sinistra con assegnazione)</translation>
    </message>
    <message>
        <source>&gt;&gt;= (shift right equal)</source>
        <translation>&gt;&gt;= (scorrimento a destra con assegnazione)</translation>
    </message>
    <message>
        <source>+ (plus)</source>
        <translation>+ (più)</translation>
    </message>
    <message>
        <source>- (minus)</source>
        <translation>- (meno)</translation>
    </message>
    <message>
        <source>+= (plus equal)</source>
        <translation>+= (più con assegnazione)</translation>
    </message>
    <message>
        <source>-= (minus equal)</source>
        <translation>-= (meno con assegnazione)</translation>
    </message>
    <message>
        <source>++ (plus plus)</source>
        <translation>++ (incremento)</translation>
    </message>
    <message>
        <source>-- (minus minus)</source>
        <translation>-- (decremento)</translation>
    </message>
    <message>
        <source>* (time)</source>
        <translation>* (per)</translation>
    </message>
    <message>
        <source>/ (divide)</source>
        <translation>/ (diviso)</translation>
    </message>
    <message>
        <source>modulo</source>
        <translation>modulo</translation>
    </message>
    <message>
        <source>*= (time equal)</source>
        <translation>*= (per con assegnazione)</translation>
    </message>
    <message>
        <source>/= (divide equal)</source>
        <translation>/= (diviso con assegnazione)</translation>
    </message>
    <message>
        <source>modulo equal</source>
        <translation>modulo con assegnazione</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>sconosciuto</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Errore sconosciuto</translation>
    </message>
</context>
</TS>

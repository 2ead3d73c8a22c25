<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Velkor::CompilerTranslator</name>
    <message>
        <source>Broken target description: not enough room for internal variables</source>
        <translation>Description de la cible défectueuse : pas assez de place pour les variables internes</translation>
    </message>
    <message>
        <source>Execution stack will overflow, check for any recursive subroutine call and cut long mathematical expressions</source>
        <translation>La pile d&apos;exécution va déborder, vérifiez les appels récursifs de sous-routines et découpez les longues expressions mathématiques</translation>
    </message>
    <message>
        <source>Script too big for target bytecode size</source>
        <translation>Script trop grand pour la mémoire de bytecode de la cible</translation>
    </message>
    <message>
        <source>%0 is not a defined variable</source>
        <translation>%0 n&apos;est pas une variable définie</translation>
    </message>
    <message>
        <source>%0 is not a defined variable, do you mean %1?</source>
        <translation>%0 n&apos;est pas une variable définie, voulez-vous dire %1 ?</translation>
    </message>
    <message>
        <source>Target does not provide function %0</source>
        <translation>La cible ne fournit pas la fonction %0</translation>
    </message>
    <message>
        <source>Target does not provide function %0, do you mean %1?</source>
        <translation>La cible ne fournit pas la fonction %0, voulez-vous dire %1 ?</translation>
    </message>
    <message>
        <source>Constant %0 not defined</source>
        <translation>Constante %0 non définie</translation>
    </message>
    <message>
        <source>Constant %0 not defined, do you mean %1?</source>
        <translation>Constante %0 non définie, voulez-vous dire %1 ?</translation>
    </message>
    <message>
        <source>%0 is not a known event</source>
        <translation>%0 n&apos;est pas un événement connu</translation>
    </message>
    <message>
        <source>%0 is not a known event, do you mean %1?</source>
        <translation>%0 n&apos;est pas un événement connu, voulez-vous dire %1 ?</translation>
    </message>
    <message>
        <source>%0 is a local event that you cannot emit</source>
        <translation>%0 est un événement local que vous ne pouvez pas émettre</translation>
    </message>
    <message>
        <source>Subroutine %0 does not exists</source>
        <translation>La sous-routine %0 n&apos;existe pas</translation>
    </message>
    <message>
        <source>Subroutine %0 does not exists, do you mean %1?</source>
        <translation>La sous-routine %0 n&apos;existe pas, voulez-vous dire %1 ?</translation>
    </message>
    <message>
        <source>Line: </source>
        <translation>Ligne : </translation>
    </message>
    <message>
        <source> Col: </source>
        <translation> Colonne : </translation>
    </message>
    <message>
        <source>Unbalanced comment block</source>
        <translation>Bloc de commentaire non fermé</translation>
    </message>
    <message>
        <source>Syntax error</source>
        <translation>Erreur de syntaxe</translation>
    </message>
    <message>
        <source>Identifiers must begin with _ or an alphanumeric character, found unicode character 0x%0 instead</source>
        <translation>Les identificateurs doivent commencer par _ ou par un caractère alphanumérique, caractère Unicode 0x%0 trouvé à la place</translation>
    </message>
    <message>
        <source>Error in hexadecimal number</source>
        <translation>Erreur dans un nombre hexadécimal</translation>
    </message>
    <message>
        <source>Error in binary number</source>
        <translation>Erreur dans un nombre binaire</translation>
    </message>
    <message>
        <source>Error in number, invalid base</source>
        <translation>Erreur dans un nombre, base invalide</translation>
    </message>
    <message>
        <source>Error in number</source>
        <translation>Erreur dans un nombre</translation>
    </message>
    <message>
        <source>Internal compiler error, please report a bug containing the source which triggered this error</source>
        <translation>Erreur interne du compilateur, veuillez signaler un bogue en joignant le code source qui a provoqué cette erreur</translation>
    </message>
    <message>
        <source>Expecting %0, found %1 instead</source>
        <translation>%0 attendu, mais %1 trouvé</translation>
    </message>
    <message>
        <source>Integer value %0 out of [0;4095] range</source>
        <translation>La valeur entière %0 est hors de l&apos;intervalle [0;4095]</translation>
    </message>
    <message>
        <source>Integer value %0 out of [0;65535] range</source>
        <translation>La valeur entière %0 est hors de l&apos;intervalle [0;65535]</translation>
    </message>
    <message>
        <source>Integer value %0 out of [0;32767] range</source>
        <translation>La valeur entière %0 est hors de l&apos;intervalle [0;32767]</translation>
    </message>
    <message>
        <source>Integer value %0 out of [-32768;32767] range</source>
        <translation>La valeur entière %0 est hors de l&apos;intervalle [-32768;32767]</translation>
    </message>
    <message>
        <source>Constant %0 has value %1, which is out of [0;32767] range</source>
        <translation>La constante %0 vaut %1, ce qui est hors de l&apos;intervalle [0;32767]</translation>
    </message>
    <message>
        <source>Constant %0 has value %1, which is out of [-32768;32767] range</source>
        <translation>La constante %0 vaut %1, ce qui est hors de l&apos;intervalle [-32768;32767]</translation>
    </message>
    <message>
        <source>Expecting one of %0; but found %1 instead</source>
        <translation>L&apos;un de %0 attendu, mais %1 trouvé</translation>
    </message>
    <message>
        <source>Not enough free space to allocate this tempory variable</source>
        <translation>Pas assez d&apos;espace libre pour allouer cette variable temporaire</translation>
    </message>
    <message>
        <source>Variable definition is allowed only at the beginning of the program before any statement</source>
        <translation>Les variables ne peuvent être définies qu&apos;au début du programme, avant toute instruction</translation>
    </message>
    <message>
        <source>Expecting identifier, found %0</source>
        <translation>Identificateur attendu, mais %0 trouvé</translation>
    </message>
    <message>
        <source>Constant %0 is already defined</source>
        <translation>La constante %0 est déjà définie</translation>
    </message>
    <message>
        <source>Variable %0 is already defined</source>
        <translation>La variable %0 est déjà définie</translation>
    </message>
    <message>
        <source>Variable %0 has the same name as a constant</source>
        <translation>La variable %0 porte le même nom qu&apos;une constante</translation>
    </message>
    <message>
        <source>Array %0 has undefined size</source>
        <translation>Le tableau %0 n&apos;a pas de taille définie</translation>
    </message>
    <message>
        <source>No more free variable space</source>
        <translation>Plus d&apos;espace libre pour les variables</translation>
    </message>
    <message>
        <source>Expecting assignment, found %0 instead</source>
        <translation>Affectation attendue, mais %0 trouvé</translation>
    </message>
    <message>
        <source>Null steps are not allowed in for loops</source>
        <translation>Un pas nul n&apos;est pas permis dans les boucles for</translation>
    </message>
    <message>
        <source>Start index must be lower than end index in increasing loops</source>
        <translation>Dans les boucles croissantes, l&apos;indice de début doit être inférieur à l&apos;indice de fin</translation>
    </message>
    <message>
        <source>Start index must be higher than end index in decreasing loops</source>
        <translation>Dans les boucles décroissantes, l&apos;indice de début doit être supérieur à l&apos;indice de fin</translation>
    </message>
    <message>
        <source>End index cannot be 32767 in increasing loops</source>
        <translation>Dans les boucles croissantes, l&apos;indice de fin ne peut pas valoir 32767</translation>
    </message>
    <message>
        <source>End index cannot be -32768 in decreasing loops</source>
        <translation>Dans les boucles décroissantes, l&apos;indice de fin ne peut pas valoir -32768</translation>
    </message>
    <message>
        <source>Event %0 is already implemented</source>
        <translation>L&apos;événement %0 est déjà implémenté</translation>
    </message>
    <message>
        <source>Event %0 needs an array of size %1 or smaller, but one of size %2 is passed</source>
        <translation>L&apos;événement %0 demande un tableau de taille %1 ou moins, mais un tableau de taille %2 est passé</translation>
    </message>
    <message>
        <source>Event %0 needs an array of size %1, but one of size %2 is passed</source>
        <translation>L&apos;événement %0 demande un tableau de taille %1, mais un tableau de taille %2 est passé</translation>
    </message>
    <message>
        <source>Subroutine %0 is already defined</source>
        <translation>La sous-routine %0 est déjà définie</translation>
    </message>
    <message>
        <source>Expecting a constant expression as a second index</source>
        <translation>Expression constante attendue comme second indice</translation>
    </message>
    <message>
        <source>End of range index must be lower or equal to start of range index</source>
        <translation>L&apos;indice de fin de plage doit être inférieur ou égal à l&apos;indice de début de plage</translation>
    </message>
    <message>
        <source>Array size: result is negative (%0)</source>
        <translation>Taille du tableau : le résultat est négatif (%0)</translation>
    </message>
    <message>
        <source>Array size: result is null</source>
        <translation>Taille du tableau : le résultat est nul</translation>
    </message>
    <message>
        <source>Not a valid constant expression</source>
        <translation>Expression constante non valide</translation>
    </message>
    <message>
        <source>Function %0 requires no argument, some are used</source>
        <translation>La fonction %0 ne prend aucun argument, mais certains sont utilisés</translation>
    </message>
    <message>
        <source>Function %0 requires %1 arguments, only %2 are provided</source>
        <translation>La fonction %0 demande %1 arguments, seuls %2 sont fournis</translation>
    </message>
    <message>
        <source>Argument %0 (%1) of function %2 is of size %3, function definition demands size %4</source>
        <translation>L&apos;argument %0 (%1) de la fonction %2 est de taille %3, la définition de la fonction demande la taille %4</translation>
    </message>
    <message>
        <source>Argument %0 (%1) of function %2 is of size %3, while a previous instance of the template parameter was of size %4</source>
        <translation>L&apos;argument %0 (%1) de la fonction %2 est de taille %3, alors qu&apos;une instance précédente du paramètre générique était de taille %4</translation>
    </message>
    <message>
        <source>Function %0 requires %1 arguments, more are used</source>
        <translation>La fonction %0 demande %1 arguments, davantage sont utilisés</translation>
    </message>
    <message>
        <source>Unexpected token when building UnaryArithmeticAssignmentNode</source>
        <translation>Jeton inattendu lors de la construction de UnaryArithmeticAssignmentNode</translation>
    </message>
    <message>
        <source>Expecting an assignment to a variable, found %0 instead</source>
        <translation>Affectation à une variable attendue, mais %0 trouvé</translation>
    </message>
    <message>
        <source>Access of array %0 out of bounds: accessing index %1 while array is of size %2</source>
        <translation>Accès hors limites au tableau %0 : accès à l&apos;indice %1 alors que le tableau est de taille %2</translation>
    </message>
    <message>
        <source>Size error! Size of array1 = %0 ; size of array2 = %1</source>
        <translation>Erreur de taille ! Taille du tableau 1 = %0 ; taille du tableau 2 = %1</translation>
    </message>
    <message>
        <source>Condition of the if cannot be a vector</source>
        <translation>La condition du if ne peut pas être un vecteur</translation>
    </message>
    <message>
        <source>Condition of the while cannot be a vector</source>
        <translation>La condition du while ne peut pas être un vecteur</translation>
    </message>
    <message>
        <source>MemoryVectorNode::getVectorSize: illegal operation</source>
        <translation>MemoryVectorNode::getVectorSize : opération interdite</translation>
    </message>
    <message>
        <source>Infinite loops not allowed</source>
        <translation>Les boucles infinies ne sont pas permises</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division par zéro</translation>
    </message>
    <message>
        <source>-32768 has no positive correspondance in 16 bits integers</source>
        <translation>-32768 n&apos;a pas d&apos;équivalent positif dans les entiers 16 bits</translation>
    </message>
    <message>
        <source>Out of bound static array access. Trying to read index %0 of array %1 of size %2</source>
        <translation>Accès hors limites à un tableau statique : tentative de lecture de l&apos;indice %0 du tableau %1 de taille %2</translation>
    </message>
    <message>
        <source>Out of bound static array access. Trying to write index %0 of array %1 of size %2</source>
        <translation>Accès hors limites à un tableau statique : tentative d&apos;écriture de l&apos;indice %0 du tableau %1 de taille %2</translation>
    </message>
    <message>
        <source>Expecting %0 type, found %1 type instead</source>
        <translation>Type %0 attendu, mais type %1 trouvé</translation>
    </message>
    <message>
        <source>Expecting a condition, found a %0 instead</source>
        <translation>Condition attendue, mais %0 trouvé</translation>
    </message>
    <message>
        <source>end of stream</source>
        <translation>fin du texte du programme</translation>
    </message>
    <message>
        <source>when keyword</source>
        <translation>mot-clé when</translation>
    </message>
    <message>
        <source>emit keyword</source>
        <translation>mot-clé emit</translation>
    </message>
    <message>
        <source>_emit keyword</source>
        <translation>mot-clé _emit</translation>
    </message>
    <message>
        <source>for keyword</source>
        <translation>mot-clé for</translation>
    </message>
    <message>
        <source>in keyword</source>
        <translation>mot-clé in</translation>
    </message>
    <message>
        <source>step keyword</source>
        <translation>mot-clé step</translation>
    </message>
    <message>
        <source>while keyword</source>
        <translation>mot-clé while</translation>
    </message>
    <message>
        <source>do keyword</source>
        <translation>mot-clé do</translation>
    </message>
    <message>
        <source>if keyword</source>
        <translation>mot-clé if</translation>
    </message>
    <message>
        <source>then keyword</source>
        <translation>mot-clé then</translation>
    </message>
    <message>
        <source>else keyword</source>
        <translation>mot-clé else</translation>
    </message>
    <message>
        <source>elseif keyword</source>
        <translation>mot-clé elseif</translation>
    </message>
    <message>
        <source>end keyword</source>
        <translation>mot-clé end</translation>
    </message>
    <message>
        <source>var keyword</source>
        <translation>mot-clé var</translation>
    </message>
    <message>
        <source>const keyword</source>
        <translation>mot-clé const</translation>
    </message>
    <message>
        <source>call keyword</source>
        <translation>mot-clé call</translation>
    </message>
    <message>
        <source>sub keyword</source>
        <translation>mot-clé sub</translation>
    </message>
    <message>
        <source>callsub keyword</source>
        <translation>mot-clé callsub</translation>
    </message>
    <message>
        <source>onevent keyword</source>
        <translation>mot-clé onevent</translation>
    </message>
    <message>
        <source>abs keyword</source>
        <translation>mot-clé abs</translation>
    </message>
    <message>
        <source>return keyword</source>
        <translation>mot-clé return</translation>
    </message>
    <message>
        <source>string</source>
        <translation>chaîne de caractères</translation>
    </message>
    <message>
        <source>integer</source>
        <translation>entier</translation>
    </message>
    <message>
        <source>( (open parenthesis)</source>
        <translation>( (parenthèse ouvrante)</translation>
    </message>
    <message>
        <source>) (close parenthesis)</source>
        <translation>) (parenthèse fermante)</translation>
    </message>
    <message>
        <source>[ (open bracket)</source>
        <translation>[ (crochet ouvrant)</translation>
    </message>
    <message>
        <source>] (close bracket)</source>
        <translation>] (crochet fermant)</translation>
    </message>
    <message>
        <source>: (colon)</source>
        <translation>: (deux-points)</translation>
    </message>
    <message>
        <source>, (comma)</source>
        <translation>, (virgule)</translation>
    </message>
    <message>
        <source>= (assignation)</source>
        <translation>= (affectation)</translation>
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
        <translation>ou bit à bit</translation>
    </message>
    <message>
        <source>binary xor</source>
        <translation>ou exclusif bit à bit</translation>
    </message>
    <message>
        <source>binary and</source>
        <translation>et bit à bit</translation>
    </message>
    <message>
        <source>binary not</source>
        <translation>non bit à bit</translation>
    </message>
    <message>
        <source>binary or equal</source>
        <translation>ou bit à bit avec affectation</translation>
    </message>
    <message>
        <source>binary xor equal</source>
        <translation>ou exclusif bit à bit avec affectation</translation>
    </message>
    <message>
        <source>binary and equal</source>
        <translation>et bit à bit avec affectation</translation>
    </message>
    <message>
        <source>== (equal to)</source>
        <translation>== (égal à)</translation>
    </message>
    <message>
        <source>!= (not equal to)</source>
        <translation>!= (différent de)</translation>
    </message>
    <message>
        <source>&gt; (bigger than)</source>
        <translation>&gt; (plus grand que)</translation>
    </message>
    <message>
        <source>&gt;= (bigger or equal than)</source>
        <translation>&gt;= (plus grand ou égal à)</translation>
    </message>
    <message>
        <source>&lt; (smaller than)</source>
        <translation>&lt; (plus petit que)</translation>
    </message>
    <message>
        <source>&lt;= (smaller or equal than)</source>
        <translation>&lt;= (plus petit ou égal à)</translation>
    </message>
    <message>
        <source>&lt;&lt; (shift left)</source>
        <translation>&lt;&lt; (décalage à gauche)</translation>
    </message>
    <message>
        <source>&gt;&gt; (shift right)</source>
        <translation>&gt;&gt; (décalage à droite)</translation>
    </message>
    <message>
        <source>&lt;&lt;= (shift left equal)</source>
        <translation>&lt;&lt;= (décalage à gauche avec affectation)</translation>
    </message>
    <message>
        <source>&gt;&gt;= (shift right equal)</source>
        <translation>&gt;&gt;= (décalage à droite avec affectation)</translation>
    </message>
    <message>
        <source>+ (plus)</source>
        <translation>+ (plus)</translation>
    </message>
    <message>
        <source>- (minus)</source>
        <translation>- (moins)</translation>
    </message>
    <message>
        <source>+= (plus equal)</source>
        <translation>+= (plus avec affectation)</translation>
    </message>
    <message>
        <source>-= (minus equal)</source>
        <translation>-= (moins avec affectation)</translation>
    </message>
    <message>
        <source>++ (plus plus)</source>
        <translation>++ (incrément)</translation>
    </message>
    <message>
        <source>-- (minus minus)</source>
        <translation>-- (décrément)</translation>
    </message>
    <message>
        <source>* (time)</source>
        <translation>* (fois)</translation>
    </message>
    <message>
        <source>/ (divide)</source>
        <translation>/ (divisé par)</translation>
    </message>
    <message>
        <source>modulo</source>
        <translation>modulo</translation>
    </message>
    <message>
        <source>*= (time equal)</source>
        <translation>*= (fois avec affectation)</translation>
    </message>
    <message>
        <source>/= (divide equal)</source>
        <translation>/= (divisé par avec affectation)</translation>
    </message>
    <message>
        <source>modulo equal</source>
        <translation>modulo avec affectation</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
</TS>

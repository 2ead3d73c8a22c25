<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Velkor::CompilerTranslator</name>
    <message>
        <source>Broken target description: not enough room for internal variables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Execution stack will overflow, check for any recursive subroutine call and cut long mathematical expressions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script too big for target bytecode size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 is not a defined variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 is not a defined variable, do you mean %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target does not provide function %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target does not provide function %0, do you mean %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant %0 not defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant %0 not defined, do you mean %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 is not a known event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 is not a known event, do you mean %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 is a local event that you cannot emit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subroutine %0 does not exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subroutine %0 does not exists, do you mean %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Col: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbalanced comment block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syntax error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identifiers must begin with _ or an alphanumeric character, found unicode character 0x%0 instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in hexadecimal number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in binary number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in number, invalid base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal compiler error, please report a bug containing the source which triggered this error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expecting %0, found %1 instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integer value %0 out of [0;4095] range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integer value %0 out of [0;65535] range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integer value %0 out of [0;32767] range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integer value %0 out of [-32768;32767] range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant %0 has value %1, which is out of [0;32767] range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant %0 has value %1, which is out of [-32768;32767] range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expecting one of %0; but found %1 instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough free space to allocate this tempory variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable definition is allowed only at the beginning of the program before any statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expecting identifier, found %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant %0 is already defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable %0 is already defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable %0 has the same name as a constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Array %0 has undefined size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more free variable space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expecting assignment, found %0 instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Null steps are not allowed in for loops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start index must be lower than end index in increasing loops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start index must be higher than end index in decreasing loops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End index cannot be 32767 in increasing loops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End index cannot be -32768 in decreasing loops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event %0 is already implemented</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event %0 needs an array of size %1 or smaller, but one of size %2 is passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event %0 needs an array of size %1, but one of size %2 is passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subroutine %0 is already defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expecting a constant expression as a second index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End of range index must be lower or equal to start of range index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Array size: result is negative (%0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Array size: result is null</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a valid constant expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function %0 requires no argument, some are used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function %0 requires %1 arguments, only %2 are provided</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Argument %0 (%1) of function %2 is of size %3, function definition demands size %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Argument %0 (%1) of function %2 is of size %3, while a previous instance of the template parameter was of size %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function %0 requires %1 arguments, more are used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected token when building UnaryArithmeticAssignmentNode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expecting an assignment to a variable, found %0 instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access of array %0 out of bounds: accessing index %1 while array is of size %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size error! Size of array1 = %0 ; size of array2 = %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition of the if cannot be a vector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition of the while cannot be a vector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MemoryVectorNode::getVectorSize: illegal operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infinite loops not allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-32768 has no positive correspondance in 16 bits integers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of bound static array access. Trying to read index %0 of array %1 of size %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of bound static array access. Trying to write index %0 of array %1 of size %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expecting %0 type, found %1 type instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expecting a condition, found a %0 instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>end of stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>when keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>emit keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_emit keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>for keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>step keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>while keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>do keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>if keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>then keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>else keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>elseif keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>end keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>var keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>const keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>call keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sub keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>callsub keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>onevent keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>abs keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>return keyword</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>( (open parenthesis)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>) (close parenthesis)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[ (open bracket)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>] (close bracket)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: (colon)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, (comma)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>= (assignation)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>binary or</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>binary xor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>binary and</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>binary not</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>binary or equal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>binary xor equal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>binary and equal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>== (equal to)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!= (not equal to)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt; (bigger than)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;= (bigger or equal than)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; (smaller than)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;= (smaller or equal than)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt; (shift left)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;&gt; (shift right)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt;= (shift left equal)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;&gt;= (shift right equal)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ (plus)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- (minus)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+= (plus equal)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-= (minus equal)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>++ (plus plus)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-- (minus minus)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* (time)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/ (divide)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>modulo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*= (time equal)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/= (divide equal)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>modulo equal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

# cmake -DIN=FILE [-DTHEN=FILE] -DOUT=FILE -P text_file.cmake: the file (and
# after a blank line the second) with Windows' line ends, as every text
# editor there shows it.
file(READ ${IN} text)
if(DEFINED THEN)
  file(READ ${THEN} more)
  string(APPEND text "\n${more}")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")

# Makes the manual's HTML page from its Markdown: cmark-gfm writes the body, this script
# wraps it in a page of its own. Run with -DCMARK=, -DINPUT= and -DOUTPUT=.
execute_process(COMMAND ${CMARK} --extension table --validate-utf8 --to html ${INPUT}
  OUTPUT_VARIABLE body RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmark-gfm could not convert ${INPUT}: ${errors}")
endif()
file(STRINGS ${INPUT} title LIMIT_COUNT 1 REGEX "^# ")
string(REGEX REPLACE "^# " "" title "${title}")
file(WRITE ${OUTPUT} "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<title>${title}</title>
<style>
body { max-width: 60em; margin: 2em auto; padding: 0 1em; font-family: sans-serif;
       line-height: 1.4; }
img { max-width: 100%; }
table { border-collapse: collapse; }
th, td { border: 1px solid #aaa; padding: 0.2em 0.5em; text-align: left;
         vertical-align: top; }
code, pre { background: #f3f3f3; }
pre { padding: 0.5em; overflow-x: auto; }
</style>
</head>
<body>
${body}</body>
</html>
")

; The Atari BASIC listing that installs a font, in the machine's own code: ENTERed in front
; of a program and RUN, it lowers the top of memory by five pages, opens the text screen
; below and copies the font to the four pages above the new top, where CHBAS points.
;
; The core fills the text of the REM lines, after "REM *", with a stream of groups: a flag
; byte ($40 + bit k set when the group's byte k is $9B), then up to six font bytes with each
; $9B written as $9A. A font byte $9B would end the line, and this BASIC drops spaces just
; after REM, hence the "*" before the stream.

EOL         = $9B
STREAM_LINE = 100       ; stream bytes a full REM line holds, well within a BASIC line
STREAM      = 1195      ; 171 flag bytes and the 1024 font bytes

RAMTOP  = $6A           ; the top of usable memory, in pages
STMTAB  = $88           ; the program's first line
src     = $CB           ; the next stream byte
dst     = $CD           ; where the next font byte goes
flags   = $CF           ; the group's flags still to use, lowest first
eol     = $D0           ; $9B, which the routine's own bytes may not hold

.macro  remLine number, count
        .byte   .sprintf("%d REM *", number)
        .res    count, 0
        .byte   EOL
.endmacro

.segment "LISTING"
.repeat STREAM / STREAM_LINE, n
        remLine n, STREAM_LINE
.endrepeat
        remLine STREAM / STREAM_LINE, STREAM .mod STREAM_LINE
.assert STREAM / STREAM_LINE = 11, error, "the lines below are numbered for REM lines 0 to 11"

        .byte   "12 POKE 106,PEEK(106)-5:GRAPHICS 0:R=(PEEK(106)+1):POKE 756,R", EOL
        .byte   "13 A=USR(ADR(", $22

; Inside a string: it may hold neither $22 nor $9B, and runs wherever BASIC keeps it, so it
; branches only.
routine:
        pla                     ; USR's count of arguments
        cld                     ; the flags are added in binary
        lda     STMTAB
        sta     src
        lda     STMTAB+1
        sta     src+1
        ldx     RAMTOP
        inx
        stx     dst+1
        lda     #EOL >> 1
        sec
        rol     a
        sta     eol
        lda     #0
        sta     dst
        tay
        tax                     ; no font bytes left in the group: a flag byte is next
        beq     header
fetch:  lda     (src),y         ; no stream byte is $9B: it ends a REM line
        inc     src
        bne     :+
        inc     src+1
:       cmp     eol
        bne     take
header: lda     src             ; over the line number, length, statement offset, REM and "*"
        clc
        adc     #6
        sta     src
        bcc     fetch
        inc     src+1
        bcs     fetch
take:   dex
        bpl     font
        sta     flags
        ldx     #6
        bne     fetch
font:   lsr     flags           ; carry set: $9A stands for $9B
        adc     #0
        sta     (dst),y
        inc     dst
        bne     fetch
        inc     dst+1
        lda     dst+1
        and     #3              ; the font ends at a 1 KB boundary, as CHBAS needs
        bne     fetch
        rts

        .byte   $22, "))", EOL

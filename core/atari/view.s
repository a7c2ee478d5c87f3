; Shows the editor's view on an Atari 8-bit XL machine and stays on screen.
;
; The core loads the program and fills in PARAMS, the screen rows and both fonts as
; further segments of the executable. Only the operating system's documented shadow
; registers, vectors and jump table entries are used, so any OS of the machine will do.

RTCLOK  = $12           ; frame counter, $14 counts every frame
ATRACT  = $4D           ; attract mode timer
VDSLST  = $0200         ; display list interrupt vector
SDMCTL  = $022F         ; shadow of DMACTL
SDLSTL  = $0230         ; shadow of DLISTL/DLISTH
COLOR0  = $02C4         ; shadows of COLPF0..COLPF3, COLBK
CHACT   = $02F3         ; shadow of CHACTL
CHBAS   = $02F4         ; shadow of CHBASE
CHBASE  = $D409
WSYNC   = $D40A
NMIEN   = $D40E
SETVBV  = $E45C
SYSVBV  = $E45F

SCREEN  = $3000         ; 26 rows of 32 or 40 bytes, within one 4 KB block
FONTS   = $3800         ; font 1, font 2 at FONTS + $400
ROWS    = 26

.segment "HEADER"
        .word   params          ; where the loaded part starts, with PARAMS first
        .word   start
        .word   SCREEN
        .word   FONTS

.segment "PARAMS"
; Filled in by the core; the order is the core's too.
params:
dmactl: .res    1               ; $21 narrow playfield (32 columns), $22 normal (40)
mode:   .res    1               ; ANTIC mode: 2 text, 4 four-colour
colors: .res    5               ; COLOR0..COLOR4
fonts:  .res    ROWS            ; CHBASE value of each row

.segment "CODE"
; Two blank blocks of 8 lines centre the 208 lines of 26 rows in ANTIC's 240.
dlist:  .byte   $70, $70
dlfirst:.byte   0               ; mode + load memory scan + interrupt
        .word   SCREEN
dlrows: .res    ROWS - 2        ; mode + interrupt
dllast: .byte   0               ; mode alone: no row follows
        .byte   $41             ; jump and wait for vertical blank
        .word   dlist
.assert (dlist & $FC00) = ((* - 1) & $FC00), error, "the display list crosses a 1 KB boundary"

row:    .byte   0               ; the row whose last line the next interrupt comes in
next:   .byte   0               ; the font that interrupt sets

start:  lda     mode
        ora     #$C0
        sta     dlfirst
        and     #$8F
        ldx     #ROWS - 3
@rows:  sta     dlrows,x
        dex
        bpl     @rows
        lda     mode
        sta     dllast

        lda     #<dli
        sta     VDSLST
        lda     #>dli
        sta     VDSLST+1
        lda     #6              ; immediate vertical blank: it always runs
        ldy     #<vbi
        ldx     #>vbi
        jsr     SETVBV

        ; Just after a vertical blank, so that none copies a half-written shadow.
        lda     RTCLOK+2
@wait:  cmp     RTCLOK+2
        beq     @wait
        lda     #<dlist
        sta     SDLSTL
        lda     #>dlist
        sta     SDLSTL+1
        lda     dmactl
        sta     SDMCTL
        lda     fonts
        sta     CHBAS
        lda     #2              ; codes 128..255 inverse in text mode
        sta     CHACT
        ldx     #4
@color: lda     colors,x
        sta     COLOR0,x
        dex
        bpl     @color
        lda     #$C0            ; display list interrupts and vertical blank
        sta     NMIEN
@stay:  jmp     @stay

; The OS sets the first row's font from CHBAS; each row's interrupt sets the next one's
; at the end of its last line. The value is ready beforehand: in a normal width four-colour
; row the machine leaves the processor too few cycles of that line to look it up first.
dli:    pha
        lda     next
        sta     WSYNC
        sta     CHBASE
        txa
        pha
        ldx     row
        inx
        stx     row
        lda     fonts+1,x       ; after the last row a byte past the table, never used
        sta     next
        pla
        tax
        pla
        rti

vbi:    lda     #0
        sta     row
        sta     ATRACT          ; no attract mode colours, however long it runs
        lda     fonts+1
        sta     next
        jmp     SYSVBV

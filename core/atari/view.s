; Shows the editor's view on an Atari 8-bit XL machine until a key is pressed, then gives
; the system its display list, fonts, colours and interrupts back and returns to DOS.
;
; The core loads the program and fills in PARAMS, the screen rows and both fonts as
; further segments of the executable. Only the operating system's documented shadow
; registers, vectors and jump table entries are used, so any OS of the machine will do.

DOSVEC  = $0A           ; where a program returns to DOS
RTCLOK  = $12           ; frame counter, $14 counts every frame
ATRACT  = $4D           ; attract mode timer
VDSLST  = $0200         ; display list interrupt vector
VVBLKI  = $0222         ; immediate vertical blank vector
SDMCTL  = $022F         ; shadow of DMACTL
SDLSTL  = $0230         ; shadow of DLISTL/DLISTH
COLOR0  = $02C4         ; shadows of COLPF0..COLPF3, COLBK
CHACT   = $02F3         ; shadow of CHACTL
CHBAS   = $02F4         ; shadow of CHBASE
CH      = $02FC         ; code of the last key pressed, $FF for none
CHBASE  = $D409
WSYNC   = $D40A
NMIEN   = $D40E
NMI_VBI = $40           ; vertical blank alone, as the OS runs
NMI_DLI = $80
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

; The system's settings that the view replaces, given back at the end.
sysDlist:       .res    2
sysDmactl:      .res    1
sysChbas:       .res    1
sysChact:       .res    1
sysColors:      .res    5
sysDli:         .res    2
sysVbi:         .res    2

start:  lda     #$FF            ; a key pressed before the view does not end it
        sta     CH
        lda     mode
        ora     #$C0
        sta     dlfirst
        and     #$8F
        ldx     #ROWS - 3
@rows:  sta     dlrows,x
        dex
        bpl     @rows
        lda     mode
        sta     dllast

        lda     VDSLST
        sta     sysDli
        lda     VDSLST+1
        sta     sysDli+1
        lda     VVBLKI
        sta     sysVbi
        lda     VVBLKI+1
        sta     sysVbi+1
        lda     #<dli
        sta     VDSLST
        lda     #>dli
        sta     VDSLST+1
        lda     #6              ; immediate vertical blank: it always runs
        ldy     #<vbi
        ldx     #>vbi
        jsr     SETVBV

        jsr     frame
        lda     SDLSTL
        sta     sysDlist
        lda     SDLSTL+1
        sta     sysDlist+1
        lda     SDMCTL
        sta     sysDmactl
        lda     CHBAS
        sta     sysChbas
        lda     CHACT
        sta     sysChact
        ldx     #4
@save:  lda     COLOR0,x
        sta     sysColors,x
        dex
        bpl     @save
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
        lda     #NMI_VBI | NMI_DLI
        sta     NMIEN

@stay:  lda     CH
        cmp     #$FF
        beq     @stay
        lda     #$FF            ; the key was for the view, not for DOS
        sta     CH

        jsr     frame
        lda     #NMI_VBI        ; no interrupt of the view's display list from here on
        sta     NMIEN
        lda     sysDli
        sta     VDSLST
        lda     sysDli+1
        sta     VDSLST+1
        lda     sysDlist
        sta     SDLSTL
        lda     sysDlist+1
        sta     SDLSTL+1
        lda     sysDmactl
        sta     SDMCTL
        lda     sysChbas
        sta     CHBAS
        lda     sysChact
        sta     CHACT
        ldx     #4
@give:  lda     sysColors,x
        sta     COLOR0,x
        dex
        bpl     @give
        lda     #6
        ldy     sysVbi
        ldx     sysVbi+1
        jsr     SETVBV
        jmp     (DOSVEC)

; Returns just after a vertical blank, so that none copies a half-written shadow.
frame:  lda     RTCLOK+2
@wait:  cmp     RTCLOK+2
        beq     @wait
        rts

; The vertical blank sets the first row's font; each row's interrupt sets the next one's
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

; Row 0's font goes to the hardware here: the OS's copy of CHBAS is skipped while CRITIC
; is set or when the blank interrupted code that masks interrupts, and the last row's font
; would stay.
vbi:    lda     fonts
        sta     CHBASE
        lda     #0
        sta     row
        sta     ATRACT          ; no attract mode colours, however long it runs
        lda     fonts+1
        sta     next
        jmp     SYSVBV

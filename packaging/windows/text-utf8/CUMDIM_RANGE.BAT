REM 累進寸法線の作図（範囲選択）
REM #jww
REM #cd
REM #h1
REM #hc 計測する図形を範囲選択して下さい
REM #1 高さ点（寸法線を作図する位置）を指示して下さい
REM #e
"%~dp0cumdim.exe"

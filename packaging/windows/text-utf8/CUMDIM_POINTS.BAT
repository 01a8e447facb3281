REM 累進寸法線の作図（指示点）
REM #jww
REM #cd
REM #h0
REM #1 高さ点（寸法線を作図する位置）を指示して下さい
REM #2# 計測点を続けて指示して下さい
REM #e
"%~dp0cumdim.exe" 1

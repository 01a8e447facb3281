REM 累進寸法線の作図（指示点）
@echo off
REM #jww
REM #cd
REM #h0
REM #1 高さ点（寸法線を作図する位置）を指示して下さい
REM #99# 計測点を続けて指示して下さい
REM #e
if not exist "%~dp0cumdim.exe" goto missing
"%~dp0cumdim.exe" 1
set CUMDIM_EXIT=%ERRORLEVEL%
if "%CUMDIM_EXIT%"=="0" goto :eof
echo.
if "%CUMDIM_EXIT%"=="4" goto notrun
if "%CUMDIM_EXIT%"=="3" goto notwritten
echo 累進寸法線の作図：cumdim.exe を起動できなかったか、途中で止まりました（終了コード %CUMDIM_EXIT%）。
echo 図面は変更していません。次を確かめてください。
echo ・zip ファイルの中身をすべて、この BAT ファイルと同じフォルダに展開したこと
echo ・ウイルス対策ソフトや Windows が cumdim.exe を止めていないこと
echo   （cumdim.exe のプロパティに「許可する」があれば、チェックを付けて OK）
goto help
:notrun
echo 累進寸法線の作図：JWC_TEMP.TXT がないか読めなかったため（またはメモリが足りなかったため）、
echo 何も作図しませんでした。Jw_cad の［その他］→［外部変形］から、もう一度実行してください。
goto help
:notwritten
echo 累進寸法線の作図：作図した結果を JWC_TEMP.TXT に書き込めませんでした。
echo このフォルダに書き込みができるか、ディスクに空きがあるかを確かめてください。
goto help
:missing
echo.
echo 累進寸法線の作図：cumdim.exe が見つかりません。
echo zip ファイルの中身をすべて、この BAT ファイルと同じフォルダに展開してください。
echo   フォルダ：%~dp0
:help
echo 詳しくは同じフォルダの README.TXT の「困ったときは」をご覧ください。
echo.
pause

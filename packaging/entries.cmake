# The name and the description of each program as its launcher shows them, in
# Tajik: the Linux desktop entries (packaging/CMakeLists.txt) and the Windows
# Start-menu shortcuts (packaging/windows/) both read them from here.
set(entry_Tolvek3_name "Ҷамъи ду адад")
set(entry_Tolvek3_comment "Ду ададро мепурсад ва ҷамъи онҳоро нишон медиҳад")
set(entry_Tolvek1_name "Ҷадвали зарб дар тиреза")
set(entry_Tolvek1_comment "Ҷадвали зарби 9 × 9-ро дар тиреза чоп мекунад")
set(entry_Tolvek2_name "Ҷадвали зарб дар рӯйхат")
set(entry_Tolvek2_comment "Ҷадвали зарби 9 × 9-ро ба рӯйхат сатр ба сатр илова мекунад")
set(entry_Tolvek4_name "Ҳалли муодилаи квадратӣ")
set(entry_Tolvek4_comment "Решаҳои ҳақиқии муодилаи ax² + bx + c = 0-ро меёбад")

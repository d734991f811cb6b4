# The Windows layer's bodies for the platform headers, and what they link.
set(VELTRIN_WIN32_PLATFORM_SOURCES
  win32/caller_line.cpp
  win32/console_keys.cpp
  win32/console_streams.cpp
  win32/dos_files.cpp
  win32/handles.cpp
  win32/host_connection.cpp
  win32/input_wait.cpp
  win32/log_file.cpp
  win32/published_file.cpp
  win32/new_files.cpp
  win32/path_facts.cpp
  win32/program_exit.cpp
  win32/run_command.cpp
  win32/second_wait.cpp
  win32/replace_steps.cpp
  win32/shared_files.cpp
  win32/standard_streams.cpp
  win32/stream_reader.cpp
  win32/sysop_keyboard.cpp
  win32/terminal_traits.cpp
  win32/tick_sleep.cpp
  win32/wake.cpp
  win32/whole_file.cpp
  win32/write_all.cpp
)
set(VELTRIN_WIN32_PLATFORM_LIBRARIES ws2_32)

# The fuzz targets, each as name:library — fuzz/<name>_fuzz.cpp and the
# product library it calls. Read by fuzz/ for the libFuzzer programs and by
# tests/truncation/ for the replay of their kept inputs in the ordinary build.
set(VELTRIN_FUZZ_TARGETS
  config_record:veltrin_wall
  wall_file:veltrin_wall
  background:veltrin_wall
  art_charset:veltrin_wallview
  wall_page:veltrin_wallview
  history:veltrin_history
  packet:veltrin_ftn
  jam_base:veltrin_ftn
  net_config:veltrin_ftn
  net_state:veltrin_net_tool
  ra_drop_files:veltrin_console
  door32:veltrin_console
  door_sys:veltrin_console
  door_key:veltrin_console
  remote_keys:veltrin_console
  telnet:veltrin_portable
  pc_keys:veltrin_portable
  liner_editor:veltrin_wall
  edit_field:veltrin_setup
  terminal_type:veltrin_tryout
  backup_archive:veltrin_wall_tool
  command_line:veltrin_common
)

// Generated at build time from fiscal/nfe/codes/data/motivos.txt; do not edit.
namespace vx::nfe::detail {
extern const char *const kMotivosNFe;
const char *const kMotivosNFe = R"VXMOTIVOS(@VX_MOTIVOS_TEXT@)VXMOTIVOS";
} // namespace vx::nfe::detail

#pragma once

#include "core/util/IniFile.h"
#include "fiscal/nfse/model/NFSe.h"

#include <functional>
#include <vector>

namespace vx::nfse {

class TVIVoNFSeXProvider;

// One key of the national INI form: its name, the default the reader takes
// when it is absent, and the note's field it is written from and read into
// (`item`: the position in a numbered section's list, else -1).
struct ChaveIniNacional
{
    QString chave, padrao;
    std::function<QString(const TNFSe &, int item)> escrever;
    std::function<void(TNFSe &, int item, const QString &)> ler;
};

// One section: written for a DPS and an NFS-e, or only for an NFS-e, or once
// per deduction document ("DocumentosDeducoes001" ...).
struct SecaoIniNacional
{
    enum class Forma { Sempre, SoNFSe, PorDocumento };
    QString nome;
    Forma forma = Forma::Sempre;
    std::vector<ChaveIniNacional> chaves;
    // Written only when this holds (empty: always).
    std::function<bool(const TNFSe &)> quando{};
};

// The sections of the national INI form in their order; one table that the
// export and the import both run from. `provedor` gives the special-regime
// codes (may be null: the layout's own "0" to "6").
std::vector<SecaoIniNacional> SecoesIniNacional(const TVIVoNFSeXProvider *provedor);

// The note as the national INI form: the NFS-e sections when tpXML is an
// NFS-e, the DPS ones otherwise; CR LF lines, no blank line between sections.
vx::IniFile EscreverIniNacional(const TNFSe &nota, const TVIVoNFSeXProvider *provedor);
// The form back into the note: "TipoXML" = "NFSE" reads the NFS-e sections
// too; an absent section is skipped, an absent key takes its default.
void LerIniNacional(const vx::IniFile &ini, TNFSe &nota, const TVIVoNFSeXProvider *provedor);

} // namespace vx::nfse

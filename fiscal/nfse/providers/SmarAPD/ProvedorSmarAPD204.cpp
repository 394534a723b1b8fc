#include "fiscal/nfse/providers/SmarAPD/ProvedorSmarAPD204.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/TransporteDoMembro.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {
const MembroABRASF *formaSimples()
{
    for (const MembroABRASF &m : TabelaDeMembrosABRASF::Padrao().Linhas())
        if (m.Secao == u"SmarAPD 2.04 simples"_s)
            return &m;
    return nullptr;
}
} // namespace

TVIVoNFSeProviderSmarAPD204::TVIVoNFSeProviderSmarAPD204(const LinhaDoProvedor &linha, TConfiguracoesNFSe &c,
                                                         vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TVIVoNFSeProviderABRASFv2(linha, c, ssl, d)
{
    bool ok = false;
    const int sub = ConfigGeral().Params.ValorParametro(u"SubVersao"_s).trimmed().toInt(&ok);
    m_subVersao = ok ? sub : 0;
    ConfigAssinar.Rps = m_subVersao == 0;
    ConfigAssinar.IncluirURI = m_subVersao == 0;
}

void TVIVoNFSeProviderSmarAPD204::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderSmarAPD204>(u"TVIVoNFSeProviderSmarAPD204"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSmarAPD204::CriarTransporte()
{
    if (m_subVersao != 1)
        return TVIVoNFSeProviderABRASFv2::CriarTransporte();
    const MembroABRASF *simples = formaSimples();
    if (!simples)
        throw EVIVoNFSeException(u"A forma simples do SmarAPD 2.04 (SubVersao 1) não está na tabela dos sistemas."_s);
    return CriarTransporteDoMembro(*simples, Configuracoes(), SSL(), ConfigGeral().UseCertificateHTTP,
                                   ConfigTransporte.MimeType);
}

} // namespace vx::nfse

#include "fiscal/nfse/providers/Siam/ProvedorSiam.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

vx::IniFile definicaoDe(const vx::IniFile &d) { return DefinicaoOuPadrao(d, TVIVoNFSeProviderSiam200::DefinicaoPadrao()); }

} // namespace

TVIVoNFSeProviderSiam200::TVIVoNFSeProviderSiam200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                   const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, definicaoDe(definicao)),
      m_ssl(ssl), m_nsServico(definicaoDe(definicao).value(u"Geral"_s, u"NameSpaceServico"_s))
{
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
}

// Its own schema namespace replaces the ABRASF one in every message; the
// published schemas do not name it, so nothing is validated locally.
QString TVIVoNFSeProviderSiam200::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.00"_s;
    d.NameSpace = u"https://nfse.siam.example/siam/nfse.xsd"_s;
    d.Servicos = u"EnviarLoteSincrono,CancelarNfse"_s;
    d.GeralExtra = u"NameSpaceServico=http://tempuri.org/\n"_s;
    d.Secoes = {u"RecepcionarSincrono"_s, u"CancelarNFSe"_s};
    d.Operacoes = {{u"RecepcionarSincrono"_s, u"EnviarLoteRpsSincronoEnvio"_s}, {u"CancelarNFSe"_s, u"CancelarNfseEnvio"_s}};
    return d.Texto();
}

void TVIVoNFSeProviderSiam200::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderSiam200>(u"TVIVoNFSeProviderSiam200"_s); }

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSiam200::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = false;
    using T = TransporteSoapDaCidade;
    const QString ns = m_nsServico;
    return std::make_unique<T>(
        m_ssl,
        [ns](const ChamadaNFSe &c) {
            DadosDoFio d;
            const QString e = u"tem:"_s + c.Operacao;
            d.Mensagem = u"<"_s + e + u"><tem:param>"_s + T::ComoTexto(c.Mensagem) + u"</tem:param></"_s + e + u'>';
            d.Acao = ns + u"INfse/"_s + c.Operacao;
            d.NameSpaces = {u"xmlns:tem=\""_s + T::ComoAtributo(ns) + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) {
            return T::ConteudoPeloCaminho(corpo, {u"return"_s, u"outputXML"_s});
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSiam200::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Siam200>(*this, nfse);
}

TNFSeW_Siam200::TNFSeW_Siam200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_Siam200::Configuracao();
}

void TNFSeW_Siam200::Configuracao() { TNFSeW_ABRASFv2::Configuracao(); }

} // namespace vx::nfse

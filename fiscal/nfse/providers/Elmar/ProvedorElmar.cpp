#include "fiscal/nfse/providers/Elmar/ProvedorElmar.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QUrl>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

const QString kNsServico = u"http://nfse.abrasf.org.br"_s;

// The path, method, content type and body of one operation, set by the
// operation itself: no request depends on an earlier one.
class TransporteElmar : public ITransporteNFSe
{
public:
    TransporteElmar(vx::dfe::TDFeSSL &ssl, QString caminho, QString chave)
        : m_ssl(ssl), m_caminho(std::move(caminho)), m_chave(std::move(chave))
    {
    }
    QString Enviar(const ChamadaNFSe &c) override
    {
        QString corpo;
        const bool envioSimples = c.Operacao == u"RecepcionarLoteRps"_s || c.Operacao == u"GerarNfse"_s;
        if (envioSimples) {
            corpo = c.Mensagem;
        } else {
            // The request element declares its own prefix, so the body is a
            // document on its own.
            const QString e = u"nfse:"_s + c.Operacao + u"Request"_s;
            corpo = u"<"_s + e + u" xmlns:nfse=\""_s + kNsServico + u"\">"_s
                    + EmbalarMensagem(TPortador::CabecalhoEDadosEscapados, c.Mensagem, c.Cabecalho) + u"</"_s + e + u'>';
        }
        const QByteArray bytes = corpo.toUtf8();
        const QString url = c.URL + m_caminho;
        m_envio = QString::fromUtf8(Mascarar(bytes, {m_chave}));
        m_ssl.MetodoHttp = "POST";
        PostarPedido(m_ssl, {bytes, "application/xml", {{"Authorization", "Bearer " + m_chave.toUtf8()}}, {}}, url,
                     m_retorno);
        const QString conteudo = ExtrairConteudoBody(TFormaDoFio::Rest, m_retorno);
        if (envioSimples || !conteudo.contains(u"outputXML"_s))
            return DecodificarAcentosNomeados(RemoverDeclaracaoXml(conteudo));
        return DecodificarAcentosNomeados(RemoverDeclaracaoXml(TransporteNFSe::ExtrairRetorno(conteudo, c.Operacao)));
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_caminho, m_chave;
};

QString codificado(const QString &t) { return QString::fromLatin1(QUrl::toPercentEncoding(t.trimmed())); }

} // namespace

TVIVoNFSeProviderElmar202::TVIVoNFSeProviderElmar202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                     const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigSchemas.Validar = false;
}

QString TVIVoNFSeProviderElmar202::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderElmar202"));
}

void TVIVoNFSeProviderElmar202::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderElmar202>(u"TVIVoNFSeProviderElmar202"_s);
}

QString TVIVoNFSeProviderElmar202::Caminho() const
{
    const TEmitenteConfNFSe &e = const_cast<TVIVoNFSeProviderElmar202 *>(this)->Configuracoes().Geral().Emitente;
    return u"/"_s + codificado(e.WSUser) + u"/api/Rps/Xml/"_s + codificado(e.CNPJ);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderElmar202::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    return std::make_unique<TransporteElmar>(m_ssl, Caminho(),
                                             Configuracoes().Geral().Emitente.WSChaveAcesso().trimmed());
}

bool TVIVoNFSeProviderElmar202::exigirChave(TNFSeWebserviceResponse &r)
{
    if (!Configuracoes().Geral().Emitente.WSChaveAcesso().trimmed().isEmpty())
        return true;
    r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada."_s);
    return false;
}

void TVIVoNFSeProviderElmar202::PrepararEmitir(TNFSeEmiteResponse &r)
{
    if (!exigirChave(r))
        return;
    TNotasFiscais &notas = NotasOuFalha();
    if (notas.Count() == 0) {
        r.Erro(u"X002"_s, u"Nenhum RPS adicionado ao componente."_s);
        return;
    }
    if (notas.Count() > r.MaxRps) {
        r.Erro(u"X003"_s, u"Conjunto de RPS transmitidos (máximo de %1 RPS) excedido. Quantidade atual: %2"_s.arg(r.MaxRps).arg(
                              notas.Count()));
        return;
    }
    const bool unitario = r.ModoEnvio == TmodoEnvio::meUnitario;
    const bool assinar = unitario ? ConfigAssinar.RpsGerarNFSe : ConfigAssinar.Rps;
    QString lote;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal &nota = notas.Items(i);
        nota.GerarXML();
        nota.XmlRps = AjustarQuebraDeLinha(vx::dfe::NormalizarXmlUtf8(nota.XmlRps), QString());
        if (assinar) {
            try {
                nota.XmlRps = AssinarRps(nota.XmlRps);
            } catch (const std::exception &e) {
                r.Erro(u"X801"_s, u"Erro ao Assinar: "_s + vx::dfe::MensagemDaExcecao(e));
                return;
            }
        }
        SalvarXmlRps(nota);
        lote += PrepararRpsParaLote(RemoverDeclaracaoXml(nota.XmlRps));
    }
    r.ArquivoEnvio = u"<LoteRps>"_s + lote + u"</LoteRps>"_s;
}

bool TVIVoNFSeProviderElmar202::ChecarLogin(TNFSeWebserviceResponse &r)
{
    return exigirChave(r) && TVIVoNFSeProviderABRASFv2::ChecarLogin(r);
}

} // namespace vx::nfse

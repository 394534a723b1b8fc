#include "fiscal/nfse/providers/SimplISS/ProvedorSimplISS203.h"

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/SimplISS/RegimesSimplISS.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderSimplISS203::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderSimplISS203>(u"TVIVoNFSeProviderSimplISS203"_s);
}

QString TVIVoNFSeProviderSimplISS203::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const
{
    return simpliss::RegimeParaCodigo(t);
}

TnfseRegimeEspecialTributacao TVIVoNFSeProviderSimplISS203::StrToRegimeEspecialTributacao(bool &ok,
                                                                                       QStringView s) const
{
    return simpliss::CodigoParaRegime(ok, s);
}

QString TVIVoNFSeProviderSimplISS203::RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const
{
    return simpliss::DescricaoDoRegime(t);
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderSimplISS203::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_SimplISS203>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderSimplISS203::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_SimplISS203>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

TNFSeW_SimplISS203::TNFSeW_SimplISS203(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_SimplISS203::Configuracao();
}

void TNFSeW_SimplISS203::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    // The base's second place of "OutrasInformacoes", inside "Servico".
    NrOcorrOutrasInformacoes_2 = 0;
}

bool TNFSeR_SimplISS203::LerXml()
{
    if (!TNFSeR_ABRASFv2::LerXml())
        return false;
    if (!NFSe.OutrasInformacoes.isEmpty())
        return true;
    const vx::dfe::TVIVoXmlNode *servico = ProcurarElemento(Document().Root(), u"Servico"_s);
    QString texto = TextoDoFilho(servico, u"OutrasInformacoes"_s);
    if (texto.isEmpty())
        return true;
    const QString quebra = Provider().ConfigGeral().QuebradeLinha;
    texto.replace(u"&lt;br&gt;"_s, quebra);
    if (!quebra.isEmpty())
        texto.replace(quebra, u"\r\n"_s);
    NFSe.OutrasInformacoes = texto;
    return true;
}

QString TNFSeR_SimplISS203::NormatizarXml(const QString &xml) const
{
    static const QRegularExpression outras(u"(<(?:[\\w.-]+:)?OutrasInformacoes>)(.*?)(</(?:[\\w.-]+:)?OutrasInformacoes>)"_s,
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression br(u"&(?:amp;)?lt;br\\s*/?&(?:amp;)?gt;"_s, QRegularExpression::CaseInsensitiveOption);
    const QString quebra = Provider().ConfigGeral().QuebradeLinha;
    QString s;
    qsizetype de = 0;
    for (auto it = outras.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        s += QStringView(xml).mid(de, m.capturedStart(2) - de);
        s += m.captured(2).replace(br, quebra);
        de = m.capturedEnd(2);
    }
    s += QStringView(xml).mid(de);
    return TNFSeR_ABRASFv2::NormatizarXml(s);
}

void TVIVoNFSeProviderSimplISS203::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    LerRetornoDoCancelamento(r);
    // Only the system's own date confirms: a "DataHora" alone does not.
    r.RetCancelamento.Sucesso.clear();
    r.RetCancelamento.DataHora = QDateTime();
    r.SucessoCanc = false;
    r.DescSituacao.clear();
    if (!r.Erros.isEmpty() || r.ArquivoRetorno.trimmed().isEmpty())
        return;
    try {
        vx::dfe::TVIVoXmlDocument doc;
        const vx::dfe::TVIVoXmlNode &raiz = RaizDoDocumento(doc, r.ArquivoRetorno);
        const vx::dfe::TVIVoXmlNode *canc = vx::dfe::FindInTreeAnyNs(&raiz, u"NfseCancelamento"_s);
        const vx::dfe::TVIVoXmlNode *conf = canc ? canc->Childrens().FindAnyNs(u"Confirmacao"_s) : nullptr;
        const QString data = TextoDoFilho(conf, u"DataHoraCancelamento"_s);
        if (data.isEmpty())
            return;
        r.RetCancelamento.DataHora = vx::dfe::StringToDateTimeFiscal(data);
        r.SucessoCanc = r.RetCancelamento.DataHora.isValid();
        if (r.SucessoCanc) {
            r.RetCancelamento.Sucesso = u"S"_s;
            r.DescSituacao = u"Nota Cancelada"_s;
        }
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

} // namespace vx::nfse

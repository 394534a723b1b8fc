/*
 * Adapts the ABRASF 1.0 provider, writer and reader to this system. The writer lets the base build
 * the RPS and then appends the codes of kCodigos to "Servico"; the reader runs the base and picks
 * the same codes up again, so one table drives both directions. The provider creates the two
 * objects and reads the send receipt itself.
 */
#include "fiscal/nfse/providers/ISSSalvador/ProvedorISSSalvador.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/nfse/providers/comum/CamposDoDocumentoABRASFv1.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"


namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// The three codes of the tax reform, in the order they close "Servico".
struct CodigoDaReforma
{
    // Element name, longest text accepted and the field of TDadosServico that holds the code.
    const char16_t *elemento;
    int maximo;
    QString TDadosServico::*campo;
};
// The writer appends in this order, so moving a row moves the element in the XML.
const CodigoDaReforma kCodigos[] = {
    {u"NBS", 9, &TDadosServico::CodigoNBS},
    {u"cClassTrib", 6, &TDadosServico::cClassTrib},
    {u"INDOP", 6, &TDadosServico::INDOP},
};

} // namespace

void TVIVoNFSeProviderISSSalvador::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderISSSalvador>(u"TVIVoNFSeProviderISSSalvador"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderISSSalvador::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_ISSSalvador>(*this, nfse);
    ConfigurarEscritor(*w);
    // The row's adjustments come after the general configuration, so they have the last word.
    if (Membro())
        w->AplicarDeltas(Membro()->Escritor);
    return w;
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderISSSalvador::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_ISSSalvador>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

void TVIVoNFSeProviderISSSalvador::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = Raiz(doc, r);
    if (!raiz)
        return;
    // The receipt is dated without time, as "DD/MM/YYYY".
    const TVIVoXmlNode *recebimento = FilhoPorNome(raiz, u"DataRecebimento"_s);
    const QString texto = recebimento ? recebimento->Content().trimmed() : QString();
    const QDate d = QDate::fromString(texto, u"dd/MM/yyyy"_s);
    // An absent or empty date is accepted and leaves Data invalid. A text that is no date, such as
    // 2024-05-01, stops here with X999, before the protocol is read.
    if (!texto.isEmpty() && !d.isValid()) {
        r.Erro(u"X999"_s, u"Erro de Conexão: a data de recebimento \"%1\" não está no formato DD/MM/AAAA."_s.arg(texto));
        return;
    }
    r.Data = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    const TVIVoXmlNode *protocolo = FilhoPorNome(raiz, u"Protocolo"_s);
    r.Protocolo = protocolo ? protocolo->Content().trimmed() : QString();
}

void TVIVoNFSeProviderISSSalvador::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
}

void TNFSeW_ISSSalvador::DefinirIDRps()
{
    // Number 123 gives "rps123"; anything in the number that is no digit is dropped.
    NFSe.InfID.ID = u"rps"_s + vx::TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero);
}

bool TNFSeW_ISSSalvador::GerarXml()
{
    // Has to be set before the base call, which writes the values.
    Opcoes().SuprimirDecimais = true;
    TNFSeW_ABRASFv1::GerarXml();
    TVIVoXmlNode *rps = Document().Root();
    TVIVoXmlNode *inf = rps ? rps->Childrens().FindAnyNs(u"InfRps"_s) : nullptr;
    TVIVoXmlNode *servico = inf ? inf->Childrens().FindAnyNs(u"Servico"_s) : nullptr;
    // The codes can only be appended once the base has built the tree. A code for which GerarCampo
    // yields no node is left out.
    if (servico)
        for (const CodigoDaReforma &c : kCodigos)
            if (auto campo = GerarCampo(vx::dfe::TVIVoTipoCampo::tcStr, u"#31"_s, QString::fromUtf16(c.elemento), 1,
                                        c.maximo, 0, NFSe.Servico.*c.campo, QString()))
                servico->AppendChild(std::move(campo));
    return true;
}

bool TNFSeR_ISSSalvador::LerXml()
{
    const bool lido = TNFSeR_ABRASFv1::LerXml();
    if (!lido)
        return lido;
    // The codes are the last children of "Servico", in the RPS or in the note.
    const TVIVoXmlNode *no = CamposDoDocumento(Document().Root());
    const TVIVoXmlNode *servico = FilhoPorNome(no, u"Servico"_s);
    for (const CodigoDaReforma &c : kCodigos) {
        const TVIVoXmlNode *e = FilhoPorNome(servico, QString::fromUtf16(c.elemento));
        // A code missing from the document clears the field, so nothing of an earlier reading
        // stays in the note.
        NFSe.Servico.*c.campo = e ? e->Content().trimmed() : QString();
    }
    return lido;
}

} // namespace vx::nfse

/*
 * Resets response objects between runs and fills the request parameter structs from INI text or an
 * INI file. Each Clear override runs the base Clear first and then resets fields of its own, so
 * one response object can serve many operations. Each LerFromIni takes the same path: carregarIni
 * turns the argument into an IniFile, a Secao bound to one section reads the keys, and the values
 * go straight into the struct. Failures leave as exceptions, not as a return value.
 */
#include "fiscal/nfse/core/RespostasNFSe.h"

#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace vx::nfse {

void TNFSeWebserviceResponse::Clear()
{
    // One loop empties the texts through pointers to the members. A new text field that belongs to
    // a single run has to join this list, or its old value shows up in the next run.
    for (QString *s : {&Situacao, &DescSituacao, &NumeroLote, &NumeroNota, &SerieNota, &idNota, &idRps, &Link,
                       &Protocolo, &NumeroRps, &SerieRps, &idEvento, &HtmlRetorno, &EnvelopeEnvio,
                       &EnvelopeRetorno, &ArquivoEnvio, &ArquivoRetorno})
        s->clear();
    Sucesso = false;
    SucessoCanc = false;
    Data = {};
    tpEvento = TtpEvento::teCancelamento;
    nSeqEvento = 0;
    Erros.clear();
    Alertas.clear();
    Resumos.clear();
}

void TNFSeEmiteResponse::Clear()
{
    TNFSeWebserviceResponse::Clear();
    MaxRps = MinRps = 0;
    // After Clear the mode is meLoteAssincrono, while a newly built response starts at
    // meAutomatico, so a caller sets the mode after clearing, not before.
    ModoEnvio = TmodoEnvio::meLoteAssincrono;
    // This is the field declared in TNFSeEmiteResponse, which hides the base field of the same
    // name; the base one keeps its value.
    CodigoVerificacao.clear();
    NomeArq.clear();
}

void TNFSeConsultaLoteRpsResponse::Clear()
{
    TNFSeWebserviceResponse::Clear();
    CodigoVerificacao.clear();
}

void TNFSeConsultaNFSeporRpsResponse::Clear()
{
    TNFSeWebserviceResponse::Clear();
    // NumeroRps and SerieRps are declared again in this struct and hide the base pair, so the base
    // Clear emptied two other strings and these need their own reset.
    NumeroRps.clear();
    SerieRps.clear();
    TipoRps.clear();
    CodigoVerificacao.clear();
    // The base Clear keeps this base field, so this operation has to empty it by its qualified
    // name.
    TNFSeWebserviceResponse::NumNotaSubstituidora.clear();
    CNPJCPFTomador.clear();
    // An empty Cancelamento has an invalid DataHora, so Cancelada() gives false until a new reply
    // fills it.
    Cancelamento = {};
    InfConsultaNFSe = {};
}

void TNFSeConsultaNFSeResponse::Clear()
{
    TNFSeWebserviceResponse::Clear();
    // Assigning {} brings back the member initializers, for example Pagina = 1, so the query
    // parameters have to be filled after Clear.
    InfConsultaNFSe = {};
    Metodo = TMetodo::tmConsultarNFSe;
}

void TNFSeConsultaLinkNFSeResponse::Clear()
{
    TNFSeWebserviceResponse::Clear();
    Metodo = TMetodo::tmConsultarLinkNFSe;
    InfConsultaLinkNFSe = {};
}

void TNFSeCancelaNFSeResponse::Clear()
{
    TNFSeWebserviceResponse::Clear();
    InfCancelamento = {};
    RetCancelamento = {};
}

void TNFSeGerarTokenResponse::Clear()
{
    TNFSeWebserviceResponse::Clear();
    Token.clear();
    DataExpiracao = {};
}

void TNFSeEnviarEventoResponse::Clear()
{
    TNFSeWebserviceResponse::Clear();
    Token.clear();
    DataExpiracao = {};
}

void TNFSeConsultarEventoResponse::Clear()
{
    TNFSeWebserviceResponse::Clear();
    ChaveNFSe.clear();
    // This must follow the base Clear, which sets tpEvento to teCancelamento; in the other order
    // teNenhum would be lost.
    tpEvento = TtpEvento::teNenhum;
    nSeqEvento = 0;
}

void TNFSeConsultarDFeResponse::Clear()
{
    TNFSeWebserviceResponse::Clear();
    // Clear leaves -1 here, while a newly built object holds 0.
    NSU = -1;
    ChaveNFSe.clear();
}

void TNFSeConsultarParamResponse::Clear()
{
    TNFSeWebserviceResponse::Clear();
    tpParamMunic = TParamMunic::pmConvenio;
    CodigoMunicipio = 0;
    CodigoServico.clear();
    Competencia = {};
    NumeroBeneficio.clear();
    Parametros.clear();
}

void TNFSeConsultarSeqRpsResponse::Clear()
{
    TNFSeWebserviceResponse::Clear();
    CodCid.clear();
    IMPrestador.clear();
    CPFCNPJRemetente.clear();
    NroUltimoRps = 0;
}

void TNFSeObterDANFSEResponse::Clear()
{
    TNFSeWebserviceResponse::Clear();
    Metodo = TMetodo::tmObterDANFSE;
    ChaveNFSe.clear();
}

namespace {

// INI text or the name of an INI file; anything else is refused.
IniFile carregarIni(const QString &iniStr)
{
    // The three characters may stand anywhere and in any order. This test comes before the file
    // test, so a path that holds all three is read as INI text.
    if (iniStr.contains(u'[') && iniStr.contains(u']') && iniStr.contains(u'='))
        return IniFile::fromText(iniStr);
    // isFile is false for a folder, so the name of a folder ends in one of the errors below
    // instead of in load.
    if (QFileInfo(iniStr).isFile())
        return IniFile::load(iniStr);
    // A text that names a file (a folder in it, or the INI extension) is a
    // file the caller expected to be there.
    const QString t = iniStr.trimmed();
    // A line break rules out a file name. "dados.INI" gets the error that names the file, while
    // "abc" gets the general one.
    if (!t.contains(u'\n') && (t.contains(u'/') || t.contains(u'\\') || t.endsWith(u".ini"_s, Qt::CaseInsensitive)))
        throw Error(u"Arquivo: %1 não encontrado."_s.arg(t));
    throw Error(u"String INI informada não é válida."_s);
}

// The keys of one section, each read with its default when absent.
class Secao
{
public:
    Secao(const IniFile &ini, QString nome) : m_ini(ini), m_nome(std::move(nome)) {}

    [[nodiscard]] QString texto(const QString &chave, const QString &padrao = {}) const
    {
        return m_ini.value(m_nome, chave, padrao);
    }
    // An integer key that is absent or not a number gives its default.
    [[nodiscard]] int inteiro(const QString &chave, int padrao = 0) const
    {
        bool ok = false;
        // toInt also fails outside the int range, so "3000000000" gives the default just as "abc"
        // does.
        const int v = texto(chave).trimmed().toInt(&ok);
        return ok ? v : padrao;
    }
    // "0" or nothing is a date not set; anything else must be a date, or the
    // reading stops naming the key: a query over a wrong period is worse than
    // no query.
    [[nodiscard]] QDateTime data(const QString &chave) const
    {
        const QString t = texto(chave).trimmed();
        if (t.isEmpty() || t == u"0")
            return {};
        // fromString needs the whole text to match. "05/03/2024 10:30" fails the first format and
        // matches the second, and "05/03/2024" matches only the third and gives midnight.
        for (const QString &formato : {u"dd/MM/yyyy HH:mm:ss"_s, u"dd/MM/yyyy HH:mm"_s, u"dd/MM/yyyy"_s}) {
            const QDateTime d = QDateTime::fromString(t, formato);
            if (d.isValid())
                return d;
        }
        // Other shapes go to the fiscal parser. Its exceptions are swallowed so that the caller
        // gets the one error below, with section, key and text.
        try {
            const QDateTime d = dfe::StringToDateTimeFiscal(t, 'Y');
            if (d.isValid())
                return d;
        } catch (const std::exception &) {
        }
        throw Error(u"Data inválida em [%1] %2: \"%3\"."_s.arg(m_nome, chave, t));
    }
    // A money value with "," or "." as separator; empty or no number gives 0.
    [[nodiscard]] double numero(const QString &chave) const
    {
        const QString n = dfe::NormalizarNumeroDecimal(texto(chave).trimmed());
        bool ok = false;
        const double v = n.toDouble(&ok);
        return ok ? v : 0.0;
    }

private:
    // A reference, not a copy: the IniFile has to outlive the Secao.
    const IniFile &m_ini;
    QString m_nome;
};

} // namespace

bool TInfConsultaNFSe::LerFromIni(const QString &AIniStr)
{
    const IniFile ini = carregarIni(AIniStr);
    const Secao s(ini, u"ConsultarNFSe"_s);
    // The conversions need this flag, but it is not read afterwards, so an unknown code raises no
    // error here.
    bool ok = false;
    tpConsulta = StrTotpConsulta(ok, s.texto(u"tpConsulta"_s, u"1"_s));
    tpPeriodo = StrTotpPeriodo(ok, s.texto(u"tpPeriodo"_s, u"1"_s));
    tpRetorno = StrTotpRetorno(ok, s.texto(u"tpRetorno"_s, u"XML"_s));
    NumeroIniNFSe = s.texto(u"NumeroIniNFSe"_s);
    NumeroFinNFSe = s.texto(u"NumeroFinNFSe"_s);
    SerieNFSe = s.texto(u"SerieNFSe"_s);
    NumeroLote = s.texto(u"NumeroLote"_s);
    // A bad date throws from here. The fields above then hold their new values and those below
    // still hold the old ones.
    DataInicial = s.data(u"DataInicial"_s);
    DataFinal = s.data(u"DataFinal"_s);
    CNPJPrestador = s.texto(u"CNPJPrestador"_s);
    IMPrestador = s.texto(u"IMPrestador"_s);
    CNPJTomador = s.texto(u"CNPJTomador"_s);
    IMTomador = s.texto(u"IMTomador"_s);
    CNPJInter = s.texto(u"CNPJInter"_s);
    IMInter = s.texto(u"IMInter"_s);
    RazaoInter = s.texto(u"RazaoInter"_s);
    CadEconomico = s.texto(u"CadEconomico"_s);
    CodServ = s.texto(u"CodServ"_s);
    CodVerificacao = s.texto(u"CodVerificacao"_s);
    ChaveNFSe = s.texto(u"ChaveNFSe"_s);
    Pagina = s.inteiro(u"Pagina"_s, 1);
    NumeroRps = s.texto(u"NumeroRps"_s);
    DataRecibo = s.data(u"DataRecibo"_s);
    return true;
}

bool TInfCancelamento::LerFromIni(const QString &AIniStr)
{
    const IniFile ini = carregarIni(AIniStr);
    const Secao s(ini, u"CancelarNFSe"_s);
    NumeroNFSe = s.texto(u"NumeroNFSe"_s);
    SerieNFSe = s.texto(u"SerieNFSe"_s);
    ChaveNFSe = s.texto(u"ChaveNFSe"_s);
    DataEmissaoNFSe = s.data(u"DataEmissaoNFSe"_s);
    CodCancelamento = s.texto(u"CodCancelamento"_s);
    MotCancelamento = s.texto(u"MotCancelamento"_s);
    NumeroLote = s.texto(u"NumeroLote"_s);
    // Read as a number, so leading zeros are lost; TInfConsultaNFSe keeps the key of the same name
    // as text.
    NumeroRps = s.inteiro(u"NumeroRps"_s);
    SerieRps = s.texto(u"SerieRps"_s);
    ValorNFSe = s.numero(u"ValorNFSe"_s);
    CodVerificacao = s.texto(u"CodVerificacao"_s);
    email = s.texto(u"email"_s);
    NumeroNFSeSubst = s.texto(u"NumeroNFSeSubst"_s);
    SerieNFSeSubst = s.texto(u"SerieNFSeSubst"_s);
    CodServ = s.texto(u"CodServ"_s);
    CodMunicipio = s.inteiro(u"CodMunicipio"_s);
    CNPJCPFTomador = s.texto(u"CNPJCPFTomador"_s);
    return true;
}

bool TInfEvento::LerFromIni(const QString &AIniStr)
{
    const IniFile ini = carregarIni(AIniStr);
    const Secao s(ini, u"Evento"_s);
    // The ID of the request is not among the keys read, so it keeps its value.
    TpedRegEvento &p = pedRegEvento;
    p.tpAmb = s.inteiro(u"tpAmb"_s);
    p.verAplic = s.texto(u"verAplic"_s);
    p.dhEvento = s.data(u"dhEvento"_s);
    p.chNFSe = s.texto(u"chNFSe"_s);
    p.nPedRegEvento = s.inteiro(u"nPedRegEvento"_s);
    bool ok = false;
    p.tpEvento = StrTotpEvento(ok, s.texto(u"tpEvento"_s, u"e101101"_s));
    p.cMotivo = s.inteiro(u"cMotivo"_s);
    p.xMotivo = s.texto(u"xMotivo"_s);
    p.chSubstituta = s.texto(u"chSubstituta"_s);
    return true;
}

bool TInfConsultaLinkNFSe::LerFromIni(const QString &AIniStr)
{
    const IniFile ini = carregarIni(AIniStr);
    const Secao s(ini, u"ConsultarLinkNFSe"_s);
    Competencia = s.data(u"Competencia"_s);
    DtEmissao = s.data(u"DtEmissao"_s);
    NumeroRps = s.inteiro(u"NumeroRps"_s);
    NumeroNFSe = s.texto(u"NumeroNFSe"_s);
    SerieNFSe = s.texto(u"SerieNFSe"_s);
    SerieRps = s.texto(u"SerieRps"_s);
    TipoRps = s.texto(u"TipoRps"_s);
    CnpjCpfToma = s.texto(u"CnpjCpfToma"_s);
    // The default page is 0 here and 1 in TInfConsultaNFSe, each equal to the initializer of its
    // struct.
    Pagina = s.inteiro(u"Pagina"_s, 0);
    return true;
}

} // namespace vx::nfse

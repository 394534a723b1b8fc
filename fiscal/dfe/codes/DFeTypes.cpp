#include "fiscal/dfe/codes/DFeTypes.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/codes/CodeTableRows_p.h"

#include <QMutex>
#include <array>
#include <vector>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

using detail::fromRows;
using detail::ord;
using detail::rowsOf;

// Code arrays indexed by member, for the converters that read strictly.
constexpr const char16_t *kTipoImpressao[] = {u"0", u"1", u"2", u"3", u"4", u"5"};
constexpr const char16_t *kTipoAmbiente[] = {u"1", u"2"};
constexpr const char16_t *kProcessoEmissao[] = {u"0", u"1", u"2", u"3"};
constexpr const char16_t *kIndicador[] = {u"1", u"0"};
constexpr const char16_t *kIndicadorEx[] = {u"", u"1", u"0"};
constexpr const char16_t *kTipoNFe[] = {u"0", u"1"};
constexpr const char16_t *kOrigem[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u""};
constexpr const char16_t *kCSOSN[] = {u"", u"101", u"102", u"103", u"201", u"202", u"203", u"300", u"400", u"500", u"900"};
constexpr const char16_t *kTpIntegra[] = {u"", u"1", u"2"};
constexpr const char16_t *kIndIEDest[] = {u"1", u"2", u"9"};
constexpr const char16_t *kRegTribISSQN[] = {u"1", u"2", u"3", u"4", u"5", u"6", u"0"};
constexpr const char16_t *kIndIncentivo[] = {u"1", u"2"};
constexpr const char16_t *kEnteGov[] = {u"", u"1", u"2", u"3", u"4"};
constexpr const char16_t *kOperGov[] = {u"", u"1", u"2"};
constexpr const char16_t *kCSTIBSCBS[] = {u"", u"000", u"010", u"011", u"200", u"220", u"221", u"222", u"400", u"410",
                                          u"510", u"515", u"550", u"620", u"800", u"810", u"811", u"820", u"830"};
constexpr const char16_t *kCredPres[] = {u"", u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08", u"09", u"10",
                                         u"11", u"12", u"13"};
constexpr const char16_t *kIndAceitacao[] = {u"0", u"1"};
constexpr const char16_t *kCSTIcms[] = {u"", u"00", u"10", u"20", u"30", u"40", u"41", u"45", u"50", u"51", u"60",
                                        u"70", u"80", u"81", u"90", u"90", u"SN", u"10", u"90", u"41", u"60", u"02",
                                        u"15", u"53", u"61", u"01", u"12", u"13", u"14", u"21", u"72", u"73", u"74"};
constexpr const char16_t *kCSTPisCofins[] = {u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08", u"09",
                                             u"49", u"50", u"51", u"52", u"53", u"54", u"55", u"56", u"60",
                                             u"61", u"62", u"63", u"64", u"65", u"66", u"67", u"70", u"71",
                                             u"72", u"73", u"74", u"75", u"98", u"99"};

// Row tables of the lookup frame; where the rows are simply the members
// in order they come from the arrays above.

constexpr auto rTipoImpressao = rowsOf(kTipoImpressao);
constexpr const char16_t *kTipoEmissao[] = {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};
constexpr auto rTipoEmissao = rowsOf(kTipoEmissao);
constexpr auto rTipoAmbiente = rowsOf(kTipoAmbiente);
constexpr auto rProcessoEmissao = rowsOf(kProcessoEmissao);
constexpr auto rOrigem = rowsOf(kOrigem);
constexpr auto rCSOSN = rowsOf(kCSOSN);
constexpr auto rCSTPisCofins = rowsOf(kCSTPisCofins);
constexpr CodeRow rRegTribISSQN[] = {{u"0", 6}, {u"1", 0}, {u"2", 1}, {u"3", 2}, {u"4", 3}, {u"5", 4}, {u"6", 5}};
constexpr auto rIndIEDest = rowsOf(kIndIEDest);
constexpr auto rIndIncentivo = rowsOf(kIndIncentivo);
constexpr const char16_t *kSituacaoDFe[] = {u"1", u"2", u"3", u"4"};
constexpr auto rSituacaoDFe = rowsOf(kSituacaoDFe);
constexpr const char16_t *kModal[] = {u"01", u"02", u"03", u"04", u"05", u"06"};
constexpr auto rModal = rowsOf(kModal);
constexpr auto rTpIntegra = rowsOf(kTpIntegra);
constexpr auto rIndicadorEx = rowsOf(kIndicadorEx);
constexpr auto rTipoNFe = rowsOf(kTipoNFe);

// CST of ICMS: writing knows the first 25 members; reading has codes of its own
// for the partition and repasse groups and for the other-state group.
constexpr CodeRow rCSTICMSToStr[] = {
    {u"", 0},    {u"00", 1},  {u"10", 2},  {u"20", 3},  {u"30", 4},  {u"40", 5},  {u"41", 6},
    {u"45", 7},  {u"50", 8},  {u"51", 9},  {u"60", 10}, {u"70", 11}, {u"80", 12}, {u"81", 13},
    {u"90", 14}, {u"90", 15}, {u"SN", 16}, {u"10", 17}, {u"90", 18}, {u"41", 19}, {u"60", 20},
    {u"02", 21}, {u"15", 22}, {u"53", 23}, {u"61", 24}};
constexpr CodeRow rStrToCSTICMS[] = {
    {u"", 0},        {u"00", 1},      {u"10", 2},      {u"20", 3},  {u"30", 4},  {u"40", 5},  {u"41", 6},
    {u"45", 7},      {u"50", 8},      {u"51", 9},      {u"60", 10}, {u"70", 11}, {u"80", 12}, {u"81", 13},
    {u"90", 14},     {u"91", 15},     {u"SN", 16},     {u"10part", 17}, {u"90part", 18}, {u"41rep", 19},
    {u"60rep", 20},  {u"02", 21},     {u"15", 22},     {u"53", 23}, {u"61", 24}};

// Codes and names by member, from the rows of TiposDeEvento.inc; the members
// that carry no name hold an empty text.
constexpr const char16_t *kTpEvento[TVIVoTipoEventoCount] = {
#define VX_EVENTO(membro, codigo, ...) codigo,
#define VX_EVENTO_SEM_LINHA(membro, codigo, nome) codigo,
#include "fiscal/dfe/codes/TiposDeEvento.inc"
#undef VX_EVENTO_SEM_LINHA
#undef VX_EVENTO
};
constexpr const char16_t *kTpEventoNome[TVIVoTipoEventoCount] = {
#define VX_EVENTO(membro, codigo, nome, ...) nome,
#define VX_EVENTO_SEM_LINHA(membro, codigo, nome) nome,
#include "fiscal/dfe/codes/TiposDeEvento.inc"
#undef VX_EVENTO_SEM_LINHA
#undef VX_EVENTO
};

constexpr const char16_t *kSchemaDFe[] = {
    u"schresNFe",  u"schresEvento",  u"schprocNFe",       u"schprocEventoNFe", u"schresCTe", u"schprocCTe",
    u"schprocCTeOS", u"schprocEventoCTe", u"schresMDFe", u"schprocMDFe", u"schprocEventoMDFe", u"schresBPe",
    u"schprocBPe", u"schprocEventoBPe", u"schprocGTVe", u"schprocCTeSimp"};

struct UfRow
{
    int code;
    const char16_t *uf;
};
constexpr UfRow kUfs[] = {{12, u"AC"}, {27, u"AL"}, {16, u"AP"}, {13, u"AM"}, {29, u"BA"}, {23, u"CE"}, {53, u"DF"},
                          {32, u"ES"}, {52, u"GO"}, {21, u"MA"}, {51, u"MT"}, {50, u"MS"}, {31, u"MG"}, {15, u"PA"},
                          {25, u"PB"}, {41, u"PR"}, {26, u"PE"}, {22, u"PI"}, {33, u"RJ"}, {24, u"RN"}, {43, u"RS"},
                          {11, u"RO"}, {14, u"RR"}, {42, u"SC"}, {35, u"SP"}, {28, u"SE"}, {17, u"TO"}};

struct EventRegistration
{
    TStrToTpEvento converter;
    QString name;
};

struct EventRegistry
{
    QMutex mutex;
    std::vector<EventRegistration> items;
};

EventRegistry &registry()
{
    // Each document family registers its reader while the program starts
    // (from its own static initialisation), so the registry is built on
    // first use whatever the order of those initialisations.
    static EventRegistry *instance = new EventRegistry;
    return *instance;
}

} // namespace

QString TipoImpressaoToStr(TVIVoTipoImpressao v) { return EnumeradoToStrPorIndice(ord(v), kTipoImpressao); }
QString TipoAmbienteToStr(TVIVoTipoAmbiente v) { return EnumeradoToStrPorIndice(ord(v), kTipoAmbiente); }
TVIVoTipoAmbiente StrToTipoAmbiente(const QString &s)
{
    return TVIVoTipoAmbiente(StrToEnumeradoEstrito(s, kTipoAmbiente, u"TVIVoTipoAmbiente"));
}
QString ProcessoEmissaoToStr(TVIVoProcessoEmissao v) { return EnumeradoToStrPorIndice(ord(v), kProcessoEmissao); }
QString IndicadorToStr(TIndicador v) { return EnumeradoToStrPorIndice(ord(v), kIndicador); }
TIndicador StrToIndicador(const QString &s) { return TIndicador(StrToEnumeradoEstrito(s, kIndicador, u"TIndicador")); }
QString IndicadorExToStr(TIndicadorEx v) { return EnumeradoToStrPorIndice(ord(v), kIndicadorEx); }
QString TipoNFeToStr(TTipoNFe v) { return EnumeradoToStrPorIndice(ord(v), kTipoNFe); }
QString OrigemMercadoriaToStr(TOrigemMercadoria v) { return EnumeradoToStrPorIndice(ord(v), kOrigem); }
QString SituacaoTributariaICMSToStr(TCSTIcms v) { return EnumeradoToStrPorIndice(ord(v), kCSTIcms); }
QString SituacaoSimplesNacionalToStr(TCSOSNIcms v) { return EnumeradoToStrPorIndice(ord(v), kCSOSN); }
QString GrupoICMSSNToStr(TCSOSNIcms v)
{
    switch (v) {
    case TCSOSNIcms::csosn101: return u"101"_s;
    case TCSOSNIcms::csosn102:
    case TCSOSNIcms::csosn103:
    case TCSOSNIcms::csosn300:
    case TCSOSNIcms::csosn400: return u"102"_s;
    case TCSOSNIcms::csosn201: return u"201"_s;
    case TCSOSNIcms::csosn202:
    case TCSOSNIcms::csosn203: return u"202"_s;
    case TCSOSNIcms::csosn500: return u"500"_s;
    case TCSOSNIcms::csosn900: return u"900"_s;
    case TCSOSNIcms::csosnVazio: break;
    }
    return {};
}
QString SituacaoTributariaPISToStr(TCSTPis v) { return EnumeradoToStrPorIndice(ord(v), kCSTPisCofins); }
QString SituacaoTributariaCOFINSToStr(TCSTCofins v) { return EnumeradoToStrPorIndice(ord(v), kCSTPisCofins); }
QString TipoIntegracaoPagamentoToStr(TtpIntegra v) { return EnumeradoToStrPorIndice(ord(v), kTpIntegra); }
QString IndicadorIEDestinatarioToStr(TindIEDest v) { return EnumeradoToStrPorIndice(ord(v), kIndIEDest); }
QString RegimeTributarioISSQNToStr(TRegTribISSQN v) { return EnumeradoToStrPorIndice(ord(v), kRegTribISSQN); }
QString IndicadorIncentivoToStr(TindIncentivo v) { return EnumeradoToStrPorIndice(ord(v), kIndIncentivo); }
QString tpEnteGovToStr(TtpEnteGov v) { return EnumeradoToStrPorIndice(ord(v), kEnteGov); }
TtpEnteGov StrTotpEnteGov(const QString &s) { return TtpEnteGov(StrToEnumeradoEstrito(s, kEnteGov, u"TtpEnteGov")); }
QString tpOperGovToStr(TtpOperGov v) { return EnumeradoToStrPorIndice(ord(v), kOperGov); }
TtpOperGov StrTotpOperGov(const QString &s) { return TtpOperGov(StrToEnumeradoEstrito(s, kOperGov, u"TtpOperGov")); }
QString CSTIBSCBSToStr(TCSTIBSCBS v) { return EnumeradoToStrPorIndice(ord(v), kCSTIBSCBS); }
TCSTIBSCBS StrToCSTIBSCBS(const QString &s) { return TCSTIBSCBS(StrToEnumeradoEstrito(s, kCSTIBSCBS, u"TCSTIBSCBS")); }
QString cCredPresToStr(TcCredPres v) { return EnumeradoToStrPorIndice(ord(v), kCredPres); }
TcCredPres StrTocCredPres(const QString &s) { return TcCredPres(StrToEnumeradoEstrito(s, kCredPres, u"TcCredPres")); }
QString IndAceitacaoToStr(TIndAceitacao v) { return EnumeradoToStrPorIndice(ord(v), kIndAceitacao); }
TIndAceitacao StrToIndAceitacao(const QString &s)
{
    return TIndAceitacao(StrToEnumeradoEstrito(s, kIndAceitacao, u"TIndAceitacao"));
}

QString TpImpToStr(TVIVoTipoImpressao v) { return EnumeradoToStr(ord(v), rTipoImpressao); }
TVIVoTipoImpressao StrToTpImp(bool &ok, const QString &s) { return fromRows<TVIVoTipoImpressao>(ok, s, rTipoImpressao); }
QString TpEmisToStr(TVIVoTipoEmissao v) { return EnumeradoToStr(ord(v), rTipoEmissao); }
TVIVoTipoEmissao StrToTpEmis(bool &ok, const QString &s) { return fromRows<TVIVoTipoEmissao>(ok, s, rTipoEmissao); }
QString TpAmbToStr(TVIVoTipoAmbiente v) { return EnumeradoToStr(ord(v), rTipoAmbiente); }
TVIVoTipoAmbiente StrToTpAmb(bool &ok, const QString &s) { return fromRows<TVIVoTipoAmbiente>(ok, s, rTipoAmbiente); }
QString procEmiToStr(TVIVoProcessoEmissao v) { return EnumeradoToStr(ord(v), rProcessoEmissao); }
TVIVoProcessoEmissao StrToprocEmi(bool &ok, const QString &s)
{
    return fromRows<TVIVoProcessoEmissao>(ok, s, rProcessoEmissao);
}
QString OrigToStr(TOrigemMercadoria v) { return EnumeradoToStr(ord(v), rOrigem); }
TOrigemMercadoria StrToOrig(bool &ok, const QString &s) { return fromRows<TOrigemMercadoria>(ok, s, rOrigem); }
QString CSOSNIcmsToStr(TCSOSNIcms v) { return EnumeradoToStr(ord(v), rCSOSN); }
TCSOSNIcms StrToCSOSNIcms(bool &ok, const QString &s) { return fromRows<TCSOSNIcms>(ok, s, rCSOSN); }
QString CSTICMSToStr(TCSTIcms v) { return EnumeradoToStr(ord(v), rCSTICMSToStr); }
TCSTIcms StrToCSTICMS(bool &ok, const QString &s) { return fromRows<TCSTIcms>(ok, s, rStrToCSTICMS); }
QString CSTPISToStr(TCSTPis v) { return EnumeradoToStr(ord(v), rCSTPisCofins); }
TCSTPis StrToCSTPIS(bool &ok, const QString &s) { return fromRows<TCSTPis>(ok, s, rCSTPisCofins); }
QString CSTCOFINSToStr(TCSTCofins v) { return EnumeradoToStr(ord(v), rCSTPisCofins); }
TCSTCofins StrToCSTCOFINS(bool &ok, const QString &s) { return fromRows<TCSTCofins>(ok, s, rCSTPisCofins); }
QString RegTribISSQNToStr(TRegTribISSQN v) { return EnumeradoToStr(ord(v), rRegTribISSQN); }
TRegTribISSQN StrToRegTribISSQN(bool &ok, const QString &s) { return fromRows<TRegTribISSQN>(ok, s, rRegTribISSQN); }
QString indIEDestToStr(TindIEDest v) { return EnumeradoToStr(ord(v), rIndIEDest); }
TindIEDest StrToindIEDest(bool &ok, const QString &s) { return fromRows<TindIEDest>(ok, s, rIndIEDest); }
QString indIncentivoToStr(TindIncentivo v) { return EnumeradoToStr(ord(v), rIndIncentivo); }
TindIncentivo StrToindIncentivo(bool &ok, const QString &s) { return fromRows<TindIncentivo>(ok, s, rIndIncentivo); }
TSituacaoDFe StrToSituacaoDFe(bool &ok, const QString &s) { return fromRows<TSituacaoDFe>(ok, s, rSituacaoDFe); }
TModal StrToTpModal(bool &ok, const QString &s) { return fromRows<TModal>(ok, s, rModal); }
QString tpIntegraToStr(TtpIntegra v) { return EnumeradoToStr(ord(v), rTpIntegra); }
TtpIntegra StrTotpIntegra(bool &ok, const QString &s) { return fromRows<TtpIntegra>(ok, s, rTpIntegra); }
QString SimNaoExToStr(TIndicadorEx v) { return EnumeradoToStr(ord(v), rIndicadorEx); }
TIndicadorEx StrToSimNaoEx(bool &ok, const QString &s) { return fromRows<TIndicadorEx>(ok, s, rIndicadorEx); }
QString tpNFToStr(TTipoNFe v) { return EnumeradoToStr(ord(v), rTipoNFe); }
TTipoNFe StrTotpNF(bool &ok, const QString &s) { return fromRows<TTipoNFe>(ok, s, rTipoNFe); }

QString TpEventoToStr(TVIVoTipoEvento v) { return EnumeradoToStrPorIndice(ord(v), kTpEvento); }
QString TpEventoToNome(TVIVoTipoEvento v) { return EnumeradoToStrPorIndice(ord(v), kTpEventoNome); }

QString SchemaDFeToStr(TSchemaDFe v) { return EnumeradoToStrPorIndice(ord(v), kSchemaDFe).mid(3); }

TSchemaDFe StrToSchemaDFe(const QString &s)
{
    QString name = s;
    const qsizetype underscore = name.indexOf(u'_');
    if (underscore >= 0)
        name = name.left(underscore);
    if (!name.startsWith(u"sch"))
        name.prepend(u"sch"_s);
    for (std::size_t i = 0; i < std::size(kSchemaDFe); ++i)
        if (name.compare(QStringView(kSchemaDFe[i]), Qt::CaseInsensitive) == 0)
            return TSchemaDFe(i);
    throw EVIVoException(u"\"%1\" não é um valor TSchemaDFe válido."_s.arg(name));
}

QString CUFtoUF(int cUF)
{
    for (const UfRow &row : kUfs)
        if (row.code == cUF)
            return QString::fromUtf16(row.uf);
    return {};
}

void RegistrarStrToTpEventoDFe(TStrToTpEvento converter, const QString &nomeDFe)
{
    EventRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    const QString name = nomeDFe.toUpper();
    for (const EventRegistration &item : r.items)
        if (item.name == name)
            return;
    r.items.push_back({converter, name});
}

TVIVoTipoEvento StrToTpEventoDFe(bool &ok, const QString &s, const QString &nomeDFe)
{
    EventRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    const QString name = nomeDFe.toUpper();
    TVIVoTipoEvento result = TVIVoTipoEvento::teNaoMapeado;
    for (const EventRegistration &item : r.items)
        if (item.name == name)
            result = item.converter(ok, s);
    return result;
}

} // namespace vx::dfe

/*
 * Translates between the enums of the NF-e and the codes its XML carries, and words some of them
 * for the DANFE. The constant tables come first; the short functions below hand them to the shared
 * lookup helpers, turning a member into its ordinal on the way out and a code into a member on the
 * way in. Tables and enums are tied by ordinal, so a change in the order of one must be made in
 * the other. Some readers report through a bool, others use the strict lookup and have no flag. A
 * static initializer also registers the event reader.
 */
#include "fiscal/nfe/codes/NFeCodes.h"

#include "fiscal/dfe/codes/CodeTableRows_p.h"
#include "fiscal/dfe/events/TabelaDeEventos.h"

#include <cmath>

namespace vx::nfe {

using namespace Qt::StringLiterals;
using dfe::detail::fromRows;
using dfe::detail::ord;
using dfe::detail::rowsOf;

namespace {

// The position in such an array is the member's ordinal: "1" sits at 0 and "6" at 5. An entry
// inserted in the middle moves the later codes to other members.
constexpr const char16_t *kFinNFe[] = {u"1", u"2", u"3", u"4", u"5", u"6"};
constexpr auto rFinNFe = rowsOf(kFinNFe);
constexpr const char16_t *kIdDest[] = {u"1", u"2", u"3"};
constexpr auto rIdDest = rowsOf(kIdDest);
constexpr const char16_t *kIndFinal[] = {u"0", u"1"};
constexpr auto rIndFinal = rowsOf(kIndFinal);
// Rows are spelled out where the codes have a gap: "9" belongs to ordinal 6, which a plain array
// could not express without filler entries.
constexpr CodeRow rIndPres[] = {{u"0", 0}, {u"1", 1}, {u"2", 2}, {u"3", 3}, {u"4", 4}, {u"5", 5}, {u"9", 6}};
// The leading empty entry is a member of its own, so an absent field stays distinct from "0",
// which has ordinal 1.
constexpr const char16_t *kIndIntermed[] = {u"", u"0", u"1"};
constexpr auto rIndIntermed = rowsOf(kIndIntermed);
// This table and the next are read by index and by the strict lookup, so they have no row form.
constexpr const char16_t *kTpNFDebito[] = {u"", u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08"};
constexpr const char16_t *kTpNFCredito[] = {u"", u"01", u"02", u"03", u"04", u"05"};
// The empty code reads as the normal regime too; the later "3" row makes the
// normal regime write "3".
constexpr CodeRow rCRT[] = {{u"", 2}, {u"1", 0}, {u"2", 1}, {u"3", 2}, {u"4", 3}};
constexpr const char16_t *kECFModRef[] = {u"", u"2B", u"2C", u"2D"};
constexpr auto rECFModRef = rowsOf(kECFModRef);
// Same gap as in rIndPres: "9" is ordinal 5.
constexpr CodeRow rIndProc[] = {{u"0", 0}, {u"1", 1}, {u"2", 2}, {u"3", 3}, {u"4", 4}, {u"9", 5}};
// The codes are kept as text, so their gaps do not matter here: "08" is ordinal 1, "10" is 2 and
// "15" is 5.
constexpr const char16_t *kTpAto[] = {u"", u"08", u"10", u"12", u"14", u"15"};
constexpr auto rTpAto = rowsOf(kTpAto);
// "9", no freight, is ordinal 5; modFreteToDesStr prints the code and not the ordinal.
constexpr CodeRow rModFrete[] = {{u"0", 0}, {u"1", 1}, {u"2", 2}, {u"3", 3}, {u"4", 4}, {u"9", 5}};

// Ties a layout to its service key and its schema. The layout itself is not stored, since it is
// the row's position.
struct LayoutRow
{
    const char16_t *servico;
    TSchemaNFe schema;
};
// The rows must follow the members of TLayOut, because LayOutToSchema indexes this table directly.
// Three layouts share the key "RecepcaoEvento": they write the same text, and reading that text
// can give back only one of them.
constexpr LayoutRow kLayouts[] = {
    {u"NfeRecepcao", TSchemaNFe::schNfe},
    {u"NfeRetRecepcao", TSchemaNFe::schconsReciNFe},
    {u"NfeCancelamento", TSchemaNFe::schcancNFe},
    {u"NfeInutilizacao", TSchemaNFe::schInutNFe},
    {u"NfeConsultaProtocolo", TSchemaNFe::schconsSitNFe},
    {u"NfeStatusServico", TSchemaNFe::schconsStatServ},
    {u"NfeConsultaCadastro", TSchemaNFe::schconsCad},
    {u"RecepcaoEvento", TSchemaNFe::schenvEvento},
    {u"RecepcaoEvento", TSchemaNFe::schenvEvento},
    {u"RecepcaoEvento", TSchemaNFe::schenvEvento},
    {u"NfeConsultaDest", TSchemaNFe::schconsNFeDest},
    {u"NfeDownloadNF", TSchemaNFe::schdownloadNFe},
    {u"NfeAutorizacao", TSchemaNFe::schNfe},
    {u"NfeRetAutorizacao", TSchemaNFe::schretEnviNFe},
    {u"AdministrarCSCNFCe", TSchemaNFe::schadmCscNFCe},
    {u"NFeDistribuicaoDFe", TSchemaNFe::schdistDFeInt},
    {u"EventoEPEC", TSchemaNFe::scheventoEPEC},
    {u"", TSchemaNFe::schErro},
    {u"", TSchemaNFe::schErro},
    {u"", TSchemaNFe::schErro},
};
// The three address members have no service key, hence no row.
constexpr auto rLayouts = [] {
    // Twenty rows less three leave 17, with indexes 0 to 16. This holds only while the rows
    // without a key stay last and number three; another keyless row means changing the 3.
    std::array<CodeRow, std::size(kLayouts) - 3> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = CodeRow{kLayouts[i].servico, int(i)};
    return out;
}();

// Indexed by the ordinal of TSchemaNFe, so a new schema needs its name here at the same position
// as in the enum. SchemaNFeToStr cuts off the first three letters, so the "sch" prefix has to
// stay.
constexpr const char16_t *kSchemaNFe[] = {
    u"schErro", u"schNfe", u"schcancNFe", u"schInutNFe", u"schEnvCCe", u"schEnvEventoCancNFe", u"schEnvConfRecebto",
    u"schEnvEPEC", u"schconsReciNFe", u"schconsSitNFe", u"schconsStatServ", u"schconsCad", u"schenvEvento",
    u"schconsNFeDest", u"schdownloadNFe", u"schretEnviNFe", u"schadmCscNFCe", u"schdistDFeInt", u"scheventoEPEC",
    u"schCancSubst", u"schPedProrrog1", u"schPedProrrog2", u"schCanPedProrrog1", u"schCanPedProrrog2",
    u"schManifDestConfirmacao", u"schManifDestCiencia", u"schManifDestDesconhecimento",
    u"schManifDestOperNaoRealizada", u"schCompEntrega", u"schCancCompEntrega", u"schAtorInteressadoNFe",
    u"schInsucessoEntregaNFe", u"schCancInsucessoEntregaNFe", u"schConcFinanceira", u"schCancConcFinanceira",
    u"schCancGenerico", u"schPagIntegLibCredPresAdq", u"schImporALCZFM",
    u"schPerecPerdaRouboFurtoTranspContratFornec", u"schFornecNaoRealizPagAntec", u"schSolicApropCredPres",
    u"schDestItemConsPessoal", u"schPerecPerdaRouboFurtoTranspContratAqu", u"schAceiteDebitoApuracaoNotaCredito",
    u"schImobilizacaoItem", u"schSolicApropCredCombustivel", u"schSolicApropCredBensServicos",
    u"schManifPedTransfCredIBSSucessao", u"schManifPedTransfCredCBSSucessao",
    u"schAtualizacaoDataPrevisaoEntrega"};

// Here the ordinal is taken from the enum itself, so the rows may stand in any order: "e110130"
// follows "e210240" without harm. A schema that belongs to an event needs a row for
// SchemaEventoToStr to find its code.
constexpr CodeRow rSchemaEvento[] = {
    {u"e110001", int(TSchemaNFe::schCancGenerico)},
    {u"e110110", int(TSchemaNFe::schEnvCCe)},
    {u"e110111", int(TSchemaNFe::schcancNFe)},
    {u"e110112", int(TSchemaNFe::schCancSubst)},
    {u"e110140", int(TSchemaNFe::schEnvEPEC)},
    {u"e111500", int(TSchemaNFe::schPedProrrog1)},
    {u"e111501", int(TSchemaNFe::schPedProrrog2)},
    {u"e111502", int(TSchemaNFe::schCanPedProrrog1)},
    {u"e111503", int(TSchemaNFe::schCanPedProrrog2)},
    {u"e210200", int(TSchemaNFe::schManifDestConfirmacao)},
    {u"e210210", int(TSchemaNFe::schManifDestCiencia)},
    {u"e210220", int(TSchemaNFe::schManifDestDesconhecimento)},
    {u"e210240", int(TSchemaNFe::schManifDestOperNaoRealizada)},
    {u"e110130", int(TSchemaNFe::schCompEntrega)},
    {u"e110131", int(TSchemaNFe::schCancCompEntrega)},
    {u"e110150", int(TSchemaNFe::schAtorInteressadoNFe)},
    {u"e110192", int(TSchemaNFe::schInsucessoEntregaNFe)},
    {u"e110193", int(TSchemaNFe::schCancInsucessoEntregaNFe)},
    {u"e110750", int(TSchemaNFe::schConcFinanceira)},
    {u"e110751", int(TSchemaNFe::schCancConcFinanceira)},
    {u"e112110", int(TSchemaNFe::schPagIntegLibCredPresAdq)},
    {u"e112120", int(TSchemaNFe::schImporALCZFM)},
    {u"e112130", int(TSchemaNFe::schPerecPerdaRouboFurtoTranspContratFornec)},
    {u"e112140", int(TSchemaNFe::schFornecNaoRealizPagAntec)},
    {u"e211110", int(TSchemaNFe::schSolicApropCredPres)},
    {u"e211120", int(TSchemaNFe::schDestItemConsPessoal)},
    {u"e211124", int(TSchemaNFe::schPerecPerdaRouboFurtoTranspContratAqu)},
    {u"e211128", int(TSchemaNFe::schAceiteDebitoApuracaoNotaCredito)},
    {u"e211130", int(TSchemaNFe::schImobilizacaoItem)},
    {u"e211140", int(TSchemaNFe::schSolicApropCredCombustivel)},
    {u"e211150", int(TSchemaNFe::schSolicApropCredBensServicos)},
    {u"e212110", int(TSchemaNFe::schManifPedTransfCredIBSSucessao)},
    {u"e212120", int(TSchemaNFe::schManifPedTransfCredCBSSucessao)},
    {u"e112150", int(TSchemaNFe::schAtualizacaoDataPrevisaoEntrega)},
};

// The order matters beyond the lookup: modFreteToDesStr treats an ordinal above ve400 as no
// version at all, so 4.00 has to stay the last one until that test is changed too.
constexpr const char16_t *kVersaoDF[] = {u"2.00", u"3.00", u"3.10", u"4.00"};
constexpr auto rVersaoDF = rowsOf(kVersaoDF);
// Position and code are equal here, "2" being ordinal 2.
constexpr const char16_t *kVersaoQr[] = {u"0", u"1", u"2", u"3"};
constexpr auto rVersaoQr = rowsOf(kVersaoQr);
// 55 is the NF-e and 65 the NFC-e.
constexpr const char16_t *kModeloDF[] = {u"55", u"65"};
constexpr auto rModeloDF = rowsOf(kModeloDF);
constexpr const char16_t *kIndOperacao[] = {u"1", u"2", u"3"};
constexpr auto rIndOperacao = rowsOf(kIndOperacao);

// The empty code stands last, not first, so "0" to "3" keep ordinals 0 to 3 and empty is ordinal
// 4.
constexpr const char16_t *kModBC[] = {u"0", u"1", u"2", u"3", u""};
constexpr auto rModBC = rowsOf(kModBC);
// The empty code maps to kValorNenhum and not to the next ordinal, 7, so it is no regular position
// in the enum.
constexpr CodeRow rModBCST[] = {{u"0", 0}, {u"1", 1}, {u"2", 2}, {u"3", 3}, {u"4", 4}, {u"5", 5}, {u"6", 6},
                                {u"", kValorNenhum}};
// The ordinal is one less than the code up to "12", which is 11. After that the codes jump, with
// "16" at 12 and "90" at 13.
constexpr CodeRow rMotDesICMS[] = {{u"1", 0},   {u"2", 1},   {u"3", 2},   {u"4", 3},   {u"5", 4},
                                   {u"6", 5},   {u"7", 6},   {u"8", 7},   {u"9", 8},   {u"10", 9},
                                   {u"11", 10}, {u"12", 11}, {u"16", 12}, {u"90", 13}, {u"", kValorNenhum}};
// Two codes with a gap between them: "9" is ordinal 1.
constexpr CodeRow rMotRedAdRem[] = {{u"1", 0}, {u"9", 1}};
// Not in numeric order: "00", "49", "50" and "99" come first, so "01" is ordinal 4 and "55" is 13.
// Sorting this list would give most codes another member.
constexpr const char16_t *kCSTIPI[] = {u"00", u"49", u"50", u"99", u"01", u"02", u"03",
                                       u"04", u"05", u"51", u"52", u"53", u"54", u"55"};
constexpr auto rCSTIPI = rowsOf(kCSTIPI);
constexpr const char16_t *kISSQNcSitTrib[] = {u"", u"N", u"R", u"S", u"I"};
constexpr auto rISSQNcSitTrib = rowsOf(kISSQNcSitTrib);
constexpr const char16_t *kIndISS[] = {u"1", u"2", u"3", u"4", u"5", u"6", u"7"};
constexpr auto rIndISS = rowsOf(kIndISS);
// One table serves both the PIS-ST and the COFINS-ST indicator, so their two enums must keep the
// same order.
constexpr const char16_t *kIndSomaST[] = {u"", u"0", u"1"};
constexpr auto rIndSomaST = rowsOf(kIndSomaST);
// Read by index and by the strict lookup, like the debit and credit tables; "000" is index 1.
constexpr const char16_t *kCSTIS[] = {u"", u"000"};
// The empty entry shifts the numbers by one: "0" is index 1 and "4" is index 5.
constexpr const char16_t *kTpCredPresIBSZFM[] = {u"", u"0", u"1", u"2", u"3", u"4"};

// Rows in code order, the reverse of the members: an unlisted code reads as
// "does not add to the total".
constexpr CodeRow rIndTot[] = {{u"0", 1}, {u"1", 0}};
// Empty comes last, as in kModBC, so "S" is ordinal 0.
constexpr const char16_t *kIndEscala[] = {u"S", u"N", u""};
constexpr auto rIndEscala = rowsOf(kIndEscala);
// The ordinal is the code less one: "10" is ordinal 9.
constexpr const char16_t *kViaTransp[] = {u"1", u"2", u"3", u"4", u"5", u"6", u"7",
                                          u"8", u"9", u"10", u"11", u"12", u"13"};
constexpr auto rViaTransp = rowsOf(kViaTransp);
constexpr const char16_t *kTipoIntermedio[] = {u"1", u"2", u"3"};
constexpr auto rTipoIntermedio = rowsOf(kTipoIntermedio);
// "0", for other operations, closes the list, so its ordinal is 3. VeiculosTipoOperStr prints the
// code.
constexpr const char16_t *kTpOP[] = {u"1", u"2", u"3", u"0"};
constexpr auto rTpOP = rowsOf(kTpOP);
constexpr const char16_t *kCondVeic[] = {u"1", u"2", u"3"};
constexpr auto rCondVeic = rowsOf(kCondVeic);
constexpr const char16_t *kTpArma[] = {u"0", u"1"};
constexpr auto rTpArma = rowsOf(kTpArma);
constexpr const char16_t *kIndImport[] = {u"0", u"1"};
constexpr auto rIndImport = rowsOf(kIndImport);
// The empty entry at index 0 makes index and number agree: "7" is index 7.
constexpr const char16_t *kTpGuia[] = {u"", u"1", u"2", u"3", u"4", u"5", u"6", u"7"};

// DANFE wording tables, indexed by the code number.
struct NumberText
{
    int number;
    const char16_t *text;
};
// Taking the array by reference keeps its length, so the tables need no end marker. An unlisted
// number gives an empty string, which the callers take as "not found"; a row must therefore never
// have an empty text.
template <std::size_t N> QString numberText(int n, const NumberText (&rows)[N])
{
    for (const NumberText &row : rows)
        if (row.number == n)
            return QString::fromUtf16(row.text);
    return {};
}
// The number is stored with the text because the codes jump from 4 to 9. Zero is a listed code
// here, unlike in the other wording tables.
constexpr NumberText kRestricao[] = {{0, u"0-NÃO HÁ"},
                                     {1, u"1-ALIENAÇÃO FIDUCIÁRIA"},
                                     {2, u"2-RESERVA DE DOMICÍLIO"},
                                     {3, u"3-RESERVA DE DOMÍNIO"},
                                     {4, u"4-PENHOR DE VEÍCULOS"},
                                     {9, u"9-OUTRAS"}};
// The printed text carries the code with two digits, while the lookup compares plain numbers, so 4
// finds "04-BRANCA".
constexpr NumberText kCor[] = {{1, u"01-AMARELO"}, {2, u"02-AZUL"},    {3, u"03-BEGE"},      {4, u"04-BRANCA"},
                               {5, u"05-CINZA"},   {6, u"06-DOURADA"}, {7, u"07-GRENÁ"},     {8, u"08-LARANJA"},
                               {9, u"09-MARROM"},  {10, u"10-PRATA"},  {11, u"11-PRETA"},    {12, u"12-ROSA"},
                               {13, u"13-ROXA"},   {14, u"14-VERDE"},  {15, u"15-VERMELHA"}, {16, u"16-FANTASIA"}};
constexpr NumberText kEspecie[] = {{1, u"01-PASSAGEIRO"}, {2, u"02-CARGA"},    {3, u"03-MISTO"},   {4, u"04-CORRIDA"},
                                   {5, u"05-TRAÇÃO"},     {6, u"06-ESPECIAL"}, {7, u"07-COLEÇÃO"}};
constexpr NumberText kTipoVeic[] = {
    {1, u"01-BICICLETA"},        {2, u"02-CICLOMOTOR"},       {3, u"03-MOTONETA"},         {4, u"04-MOTOCICLETA"},
    {5, u"05-TRICICLO"},         {6, u"06-AUTOMÓVEL"},        {7, u"07-MICROONIBUS"},      {8, u"08-ONIBUS"},
    {9, u"09-BONDE"},            {10, u"10-REBOQUE"},         {11, u"11-SEMI-REBOQUE"},    {12, u"12-CHARRETE"},
    {13, u"13-CAMIONETA"},       {14, u"14-CAMINHÃO"},        {15, u"15-CARROÇA"},         {16, u"16-CARRO DE MÃO"},
    {17, u"17-CAMINHÃO TRATOR"}, {18, u"18-TRATOR DE RODAS"}, {19, u"19-TRATOR DE ESTEIRAS"},
    {20, u"20-TRATOR MISTO"},    {21, u"21-QUADRICICLO"},     {22, u"22-CHASSI/PLATAFORMA"},
    {23, u"23-CAMINHONETE"},     {24, u"24-SIDE-CAR"},        {25, u"25-UTILITÁRIO"},      {26, u"26-MOTOR-CASA"}};
// There is no row 0: textAsInt returns 0 for text that is no number, and a row 0 would give such
// text a fuel name. The same holds for the colours.
constexpr NumberText kCombustivel[] = {{1, u"01-ÁLCOOL"},
                                       {2, u"02-GASOLINA"},
                                       {3, u"03-DIESEL"},
                                       {4, u"04-GASOGÊNIO"},
                                       {5, u"05-GÁS METANO"},
                                       {6, u"06-ELETRICO/F INTERNA"},
                                       {7, u"07-ELETRICO/F EXTERNA"},
                                       {8, u"08-GASOLINA/GNC"},
                                       {9, u"09-ÁLCOOL/GNC"},
                                       {10, u"10-DIESEL / GNC"},
                                       {11, u"11-VIDE CAMPO OBSERVAÇÃO"},
                                       {12, u"12-ÁLCOOL/GNV"},
                                       {13, u"13-GASOLINA/GNV"},
                                       {14, u"14-DIESEL/GNV"},
                                       {15, u"15-GÁS NATURAL VEICULAR"},
                                       {16, u"16-ÁLCOOL/GASOLINA"},
                                       {17, u"17-GASOLINA/ÁLCOOL/GNV"},
                                       {18, u"18-GASOLINA/ELÉTRICO"},
                                       {19, u"19-GASOLINA/ÁLCOOL/ELÉTRICO"},
                                       {20, u"20-GÁS/NATURAL/LIQUEFEITO"},
                                       {21, u"21-DIESEL/ELÉTRICO"},
                                       {22, u"22-HÍBRIDO"},
                                       {23, u"23-HÍBRIDO PLUG-IN"},
                                       {24, u"24-ELÉTRICO"},
                                       {25, u"25-CÉLULA COMBUSTÍVEL"},
                                       {26, u"26-HÍBRIDO/GÁS NATURAL VEICULAR"},
                                       {27, u"27-ETANOL/ELÉTRICO"}};

// "4", "04" and " 4 " all give 4. Text that is no number gives 0, which leads the callers to their
// "not defined" wording.
int textAsInt(const QString &s)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// The pairs below share one pattern. Writing looks up the member's ordinal in the table; reading
// looks up the text, casts the ordinal found to the enum and reports through ok. For this pair
// ordinal 0 and "1" belong together.
QString FinNFeToStr(TpcnFinalidadeNFe v) { return EnumeradoToStr(ord(v), rFinNFe); }
TpcnFinalidadeNFe StrToFinNFe(bool &ok, const QString &s) { return fromRows<TpcnFinalidadeNFe>(ok, s, rFinNFe); }
QString DestinoOperacaoToStr(TpcnDestinoOperacao v) { return EnumeradoToStr(ord(v), rIdDest); }
TpcnDestinoOperacao StrToDestinoOperacao(bool &ok, const QString &s)
{
    return fromRows<TpcnDestinoOperacao>(ok, s, rIdDest);
}
QString ConsumidorFinalToStr(TpcnConsumidorFinal v) { return EnumeradoToStr(ord(v), rIndFinal); }
TpcnConsumidorFinal StrToConsumidorFinal(bool &ok, const QString &s)
{
    return fromRows<TpcnConsumidorFinal>(ok, s, rIndFinal);
}
QString PresencaCompradorToStr(TpcnPresencaComprador v) { return EnumeradoToStr(ord(v), rIndPres); }
TpcnPresencaComprador StrToPresencaComprador(bool &ok, const QString &s)
{
    return fromRows<TpcnPresencaComprador>(ok, s, rIndPres);
}
QString indIntermedToStr(TindIntermed v) { return EnumeradoToStr(ord(v), rIndIntermed); }
TindIntermed StrToindIntermed(bool &ok, const QString &s) { return fromRows<TindIntermed>(ok, s, rIndIntermed); }
QString tpNFDebitoToStr(TtpNFDebito v) { return EnumeradoToStrPorIndice(ord(v), kTpNFDebito); }
// There is no ok flag here, so a caller has nothing to test afterwards. The lookup gets the type's
// name and its index is cast to the enum: "03" gives index 3.
TtpNFDebito StrTotpNFDebito(const QString &s)
{
    return TtpNFDebito(StrToEnumeradoEstrito(s, kTpNFDebito, u"TtpNFDebito"));
}
QString tpNFCreditoToStr(TtpNFCredito v) { return EnumeradoToStrPorIndice(ord(v), kTpNFCredito); }
TtpNFCredito StrTotpNFCredito(const QString &s)
{
    return TtpNFCredito(StrToEnumeradoEstrito(s, kTpNFCredito, u"TtpNFCredito"));
}
QString CRTToStr(TpcnCRT v) { return EnumeradoToStr(ord(v), rCRT); }
// Reading and writing back need not give the same text: an empty code reads as the normal regime,
// which is then written as "3".
TpcnCRT StrToCRT(bool &ok, const QString &s) { return fromRows<TpcnCRT>(ok, s, rCRT); }
QString ECFModRefToStr(TpcnECFModRef v) { return EnumeradoToStr(ord(v), rECFModRef); }
TpcnECFModRef StrToECFModRef(bool &ok, const QString &s) { return fromRows<TpcnECFModRef>(ok, s, rECFModRef); }
QString indProcToStr(TpcnIndicadorProcesso v) { return EnumeradoToStr(ord(v), rIndProc); }
TpcnIndicadorProcesso StrToindProc(bool &ok, const QString &s) { return fromRows<TpcnIndicadorProcesso>(ok, s, rIndProc); }
QString tpAtoToStr(TtpAto v) { return EnumeradoToStr(ord(v), rTpAto); }
TtpAto StrTotpAto(bool &ok, const QString &s) { return fromRows<TtpAto>(ok, s, rTpAto); }
QString modFreteToStr(TpcnModalidadeFrete v) { return EnumeradoToStr(ord(v), rModFrete); }
TpcnModalidadeFrete StrTomodFrete(bool &ok, const QString &s) { return fromRows<TpcnModalidadeFrete>(ok, s, rModFrete); }

// Uses rLayouts, which ends before the address members, while LayOutToSchema below covers all
// twenty rows.
QString LayOutToServico(TLayOut v) { return EnumeradoToStr(ord(v), rLayouts); }
TLayOut ServicoToLayOut(bool &ok, const QString &s) { return fromRows<TLayOut>(ok, s, rLayouts); }
TSchemaNFe LayOutToSchema(TLayOut v)
{
    // A value beyond the table gives schErro, the same answer as for the three rows without a
    // service key.
    const std::size_t i = std::size_t(v);
    return i < std::size(kLayouts) ? kLayouts[i].schema : TSchemaNFe::schErro;
}
// Drops the "sch" prefix: schEnvCCe gives "EnvCCe" and schNfe gives "Nfe".
QString SchemaNFeToStr(TSchemaNFe v) { return EnumeradoToStrPorIndice(ord(v), kSchemaNFe).mid(3); }
// Goes by the event table, so schEnvCCe gives "e110110" here.
QString SchemaEventoToStr(TSchemaNFe v) { return EnumeradoToStr(ord(v), rSchemaEvento); }
QString VersaoDFToStr(TpcnVersaoDF v) { return EnumeradoToStr(ord(v), rVersaoDF); }
TpcnVersaoDF DblToVersaoDF(bool &ok, double versao)
{
    // Every number is given some version, so ok is true on each path, also for NaN and infinity,
    // which read as 2.00.
    ok = true;
    // Versions are compared in hundredths so that the double nearest to 3.10
    // counts as 3.10.
    if (!std::isfinite(versao))
        return TpcnVersaoDF::ve200;
    // Only a value within a millionth of a whole hundredth is snapped to it. 3.0999 gives 309.99,
    // which is not snapped, stays below 310 and reads as 3.00.
    const long long hundredths = std::llround(versao * 100.0);
    const bool exactish = std::fabs(versao * 100.0 - double(hundredths)) < 1e-6;
    const double v = exactish ? double(hundredths) : versao * 100.0;
    // Each limit belongs to the higher version, and a value in between falls to the lower one:
    // 3.50 gives 350 and reads as 3.10. Anything below 3.00 reads as 2.00, anything from 4.00 up
    // as 4.00.
    if (v < 300)
        return TpcnVersaoDF::ve200;
    if (v < 310)
        return TpcnVersaoDF::ve300;
    if (v < 400)
        return TpcnVersaoDF::ve310;
    return TpcnVersaoDF::ve400;
}
double VersaoDFToDbl(TpcnVersaoDF v)
{
    // For the four members DblToVersaoDF turns the result back into the same member. Without a
    // default label a compiler can warn when a new member is not handled.
    switch (v) {
    case TpcnVersaoDF::ve200: return 2.00;
    case TpcnVersaoDF::ve300: return 3.00;
    case TpcnVersaoDF::ve310: return 3.10;
    case TpcnVersaoDF::ve400: return 4.00;
    }
    // Reached only by a value outside the enum; DblToVersaoDF would read this 0 as 2.00.
    return 0;
}
QString VersaoQrCodeToStr(TpcnVersaoQrCode v) { return EnumeradoToStr(ord(v), rVersaoQr); }
double VersaoQrCodeToDbl(TpcnVersaoQrCode v)
{
    // The result is the plain version number, 1 to 3, on the same scale as VersaoQRCode in the
    // QR-code settings, and not the 100 to 300 of the member names.
    switch (v) {
    case TpcnVersaoQrCode::veqr100: return 1;
    case TpcnVersaoQrCode::veqr200: return 2;
    case TpcnVersaoQrCode::veqr300: return 3;
    // Version 0 leaves the switch and shares the final 0 with values outside the enum.
    case TpcnVersaoQrCode::veqr000: break;
    }
    return 0;
}
QString ModeloDFToStr(TpcnModeloDF v) { return EnumeradoToStr(ord(v), rModeloDF); }
TpcnModeloDF StrToModeloDF(bool &ok, const QString &s) { return fromRows<TpcnModeloDF>(ok, s, rModeloDF); }
// Any model other than the NFC-e gets "NFe".
QString ModeloDFToPrefixo(TpcnModeloDF v) { return v == TpcnModeloDF::moNFCe ? u"NFCe"_s : u"NFe"_s; }
QString IndOperacaoToStr(TpcnIndOperacao v) { return EnumeradoToStr(ord(v), rIndOperacao); }
TpcnIndOperacao StrToIndOperacao(bool &ok, const QString &s) { return fromRows<TpcnIndOperacao>(ok, s, rIndOperacao); }

TVIVoTipoEvento StrToTpEventoNFe(bool &ok, const QString &s)
{
    // The search is limited to events of the NF-e. A null result means that the code is not among
    // them: ok turns false and the caller gets teNaoMapeado. The signature must fit
    // RegistrarStrToTpEventoDFe, which receives this function's address below.
    const vx::dfe::TipoDeEvento *t = vx::dfe::TabelaDeEventos::DoCodigo(s, vx::dfe::DocumentoNFe);
    ok = t != nullptr;
    return t ? t->tipo : TVIVoTipoEvento::teNaoMapeado;
}

namespace {
// Every program that reads NF-e codes has this file linked in, so the NF-e's
// event reader is in the registry before main runs.
[[maybe_unused]] const bool kEventosNFeRegistrados = [] {
    // Initializing the constant is what makes this call; its value is not read, hence the
    // maybe_unused mark. Removing it as an unused variable would also remove the registration.
    RegistrarStrToTpEventoDFe(&StrToTpEventoNFe, u"NFe"_s);
    return true;
}();
} // namespace

// An empty text is a member of its own here, ordinal 4, and not kValorNenhum as for the ST variant
// below.
QString modBCToStr(TpcnDeterminacaoBaseIcms v) { return EnumeradoToStr(ord(v), rModBC); }
TpcnDeterminacaoBaseIcms StrTomodBC(bool &ok, const QString &s) { return fromRows<TpcnDeterminacaoBaseIcms>(ok, s, rModBC); }
QString modBCSTToStr(TpcnDeterminacaoBaseIcmsST v) { return EnumeradoToStr(ord(v), rModBCST); }
TpcnDeterminacaoBaseIcmsST StrTomodBCST(bool &ok, const QString &s)
{
    return fromRows<TpcnDeterminacaoBaseIcmsST>(ok, s, rModBCST);
}
// Code "16" goes through ordinal 12 and "90" through 13, so an ordinal must not be printed as a
// code.
QString motDesICMSToStr(TpcnMotivoDesoneracaoICMS v) { return EnumeradoToStr(ord(v), rMotDesICMS); }
TpcnMotivoDesoneracaoICMS StrTomotDesICMS(bool &ok, const QString &s)
{
    return fromRows<TpcnMotivoDesoneracaoICMS>(ok, s, rMotDesICMS);
}
QString motRedAdRemToStr(TmotRedAdRem v) { return EnumeradoToStr(ord(v), rMotRedAdRem); }
TmotRedAdRem StrTomotRedAdRem(bool &ok, const QString &s) { return fromRows<TmotRedAdRem>(ok, s, rMotRedAdRem); }
// The ordinal follows the table and not the number: "50" is ordinal 2, while "05" is ordinal 8.
QString CSTIPIToStr(TpcnCstIpi v) { return EnumeradoToStr(ord(v), rCSTIPI); }
TpcnCstIpi StrToCSTIPI(bool &ok, const QString &s) { return fromRows<TpcnCstIpi>(ok, s, rCSTIPI); }
QString ISSQNcSitTribToStr(TpcnISSQNcSitTrib v) { return EnumeradoToStr(ord(v), rISSQNcSitTrib); }
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool &ok, const QString &s)
{
    return fromRows<TpcnISSQNcSitTrib>(ok, s, rISSQNcSitTrib);
}
QString indISSToStr(TpcnindISS v) { return EnumeradoToStr(ord(v), rIndISS); }
TpcnindISS StrToindISS(bool &ok, const QString &s) { return fromRows<TpcnindISS>(ok, s, rIndISS); }
// PIS-ST and COFINS-ST differ only in type and use the same rows; a new code added for one is
// accepted for the other as well.
QString indSomaPISSTToStr(TIndSomaPISST v) { return EnumeradoToStr(ord(v), rIndSomaST); }
TIndSomaPISST StrToindSomaPISST(bool &ok, const QString &s) { return fromRows<TIndSomaPISST>(ok, s, rIndSomaST); }
QString indSomaCOFINSSTToStr(TIndSomaCOFINSST v) { return EnumeradoToStr(ord(v), rIndSomaST); }
TIndSomaCOFINSST StrToindSomaCOFINSST(bool &ok, const QString &s) { return fromRows<TIndSomaCOFINSST>(ok, s, rIndSomaST); }
QString CSTISToStr(TCSTIS v) { return EnumeradoToStrPorIndice(ord(v), kCSTIS); }
// Strict like StrTotpNFDebito: no flag, and the type's name goes along with the text.
TCSTIS StrToCSTIS(const QString &s) { return TCSTIS(StrToEnumeradoEstrito(s, kCSTIS, u"TCSTIS")); }
QString tpCredPresIBSZFMToStr(TTpCredPresIBSZFM v) { return EnumeradoToStrPorIndice(ord(v), kTpCredPresIBSZFM); }
TTpCredPresIBSZFM StrTotpCredPresIBSZFM(const QString &s)
{
    return TTpCredPresIBSZFM(StrToEnumeradoEstrito(s, kTpCredPresIBSZFM, u"TTpCredPresIBSZFM"));
}

// The rows are reversed against the members, so ordinal 0 writes "1" and ordinal 1 writes "0".
QString indTotToStr(TpcnIndicadorTotal v) { return EnumeradoToStr(ord(v), rIndTot); }
TpcnIndicadorTotal StrToindTot(bool &ok, const QString &s) { return fromRows<TpcnIndicadorTotal>(ok, s, rIndTot); }
QString indEscalaToStr(TpcnIndEscala v) { return EnumeradoToStr(ord(v), rIndEscala); }
TpcnIndEscala StrToindEscala(bool &ok, const QString &s) { return fromRows<TpcnIndEscala>(ok, s, rIndEscala); }
QString TipoViaTranspToStr(TpcnTipoViaTransp v) { return EnumeradoToStr(ord(v), rViaTransp); }
TpcnTipoViaTransp StrToTipoViaTransp(bool &ok, const QString &s) { return fromRows<TpcnTipoViaTransp>(ok, s, rViaTransp); }
QString TipoIntermedioToStr(TpcnTipoIntermedio v) { return EnumeradoToStr(ord(v), rTipoIntermedio); }
TpcnTipoIntermedio StrToTipoIntermedio(bool &ok, const QString &s)
{
    return fromRows<TpcnTipoIntermedio>(ok, s, rTipoIntermedio);
}
// Ordinal 3 writes "0"; the other three write their ordinal plus one.
QString tpOPToStr(TpcnTipoOperacao v) { return EnumeradoToStr(ord(v), rTpOP); }
TpcnTipoOperacao StrTotpOP(bool &ok, const QString &s) { return fromRows<TpcnTipoOperacao>(ok, s, rTpOP); }
QString condVeicToStr(TpcnCondicaoVeiculo v) { return EnumeradoToStr(ord(v), rCondVeic); }
TpcnCondicaoVeiculo StrTocondVeic(bool &ok, const QString &s) { return fromRows<TpcnCondicaoVeiculo>(ok, s, rCondVeic); }
QString tpArmaToStr(TpcnTipoArma v) { return EnumeradoToStr(ord(v), rTpArma); }
TpcnTipoArma StrTotpArma(bool &ok, const QString &s) { return fromRows<TpcnTipoArma>(ok, s, rTpArma); }
QString indImportToStr(TindImport v) { return EnumeradoToStr(ord(v), rIndImport); }
TindImport StrToindImport(bool &ok, const QString &s) { return fromRows<TindImport>(ok, s, rIndImport); }
QString tpGuiaToStr(TtpGuia v) { return EnumeradoToStrPorIndice(ord(v), kTpGuia); }
TtpGuia StrTotpGuia(const QString &s) { return TtpGuia(StrToEnumeradoEstrito(s, kTpGuia, u"TtpGuia")); }

QString VeiculosRestricaoStr(int tpRest)
{
    // Zero finds a row and prints "0-NÃO HÁ". An unlisted 7 prints as "7NÃO DEFINIDO", the number
    // staying visible.
    const QString t = numberText(tpRest, kRestricao);
    return t.isEmpty() ? QString::number(tpRest) + u"NÃO DEFINIDO"_s : t;
}
QString VeiculosCorDENATRANStr(const QString &cCor)
{
    // The code is matched as a number, so "4" and "04" both give "04-BRANCA". The fallback repeats
    // the text as received, not the parsed number: "99" gives "99NÃO DEFINIDA".
    const QString t = numberText(textAsInt(cCor), kCor);
    return t.isEmpty() ? cCor + u"NÃO DEFINIDA"_s : t;
}
QString VeiculosCondicaoStr(TpcnCondicaoVeiculo v)
{
    // The number in these texts is the code from kCondVeic, one more than the ordinal. A value
    // outside the enum gives an empty string.
    switch (v) {
    case TpcnCondicaoVeiculo::cvAcabado: return u"1-ACABADO"_s;
    case TpcnCondicaoVeiculo::cvInacabado: return u"2-INACABADO"_s;
    case TpcnCondicaoVeiculo::cvSemiAcabado: return u"3-SEMI-ACABADO"_s;
    }
    return {};
}
QString VeiculosVinStr(const QString &vin)
{
    // The comparison is exact: a lower-case "r" or a surrounding space ends in the undefined
    // wording, which does not repeat the input.
    if (vin == u"R")
        return u"R-REMARCADO"_s;
    if (vin == u"N")
        return u"N-NORMAL"_s;
    return u"NÃO DEFINIDA"_s;
}
QString VeiculosEspecieStr(int espVeic)
{
    // Codes 1 to 7 have a text; 8 gives "8NÃO DEFINIDA".
    const QString t = numberText(espVeic, kEspecie);
    return t.isEmpty() ? QString::number(espVeic) + u"NÃO DEFINIDA"_s : t;
}
QString VeiculosTipoStr(int tpVeic)
{
    // 14 gives "14-CAMINHÃO", while 0 has no row and gives "0NÃO DEFINIDO".
    const QString t = numberText(tpVeic, kTipoVeic);
    return t.isEmpty() ? QString::number(tpVeic) + u"NÃO DEFINIDO"_s : t;
}
QString VeiculosCombustivelStr(const QString &tpComb)
{
    // Works like the colours: "16" gives "16-ÁLCOOL/GASOLINA", and text that is no number is
    // repeated before the undefined wording.
    const QString t = numberText(textAsInt(tpComb), kCombustivel);
    return t.isEmpty() ? tpComb + u"NÃO DEFINIDO"_s : t;
}
QString VeiculosTipoOperStr(TpcnTipoOperacao v)
{
    // The numbers repeat the codes of kTpOP, so other operations print 0. A change of code there
    // has to be made here as well.
    switch (v) {
    case TpcnTipoOperacao::toVendaConcessionaria: return u"1-VENDA CONCESSIONÁRIA"_s;
    case TpcnTipoOperacao::toFaturamentoDireto: return u"2-FAT. DIRETO CONS. FINAL"_s;
    case TpcnTipoOperacao::toVendaDireta: return u"3-VENDA DIRETA"_s;
    case TpcnTipoOperacao::toOutros: return u"0-OUTROS"_s;
    }
    return {};
}
QString ArmaTipoStr(TpcnTipoArma v)
{
    // The leading number is the code that tpArmaToStr writes, so the two must agree.
    switch (v) {
    case TpcnTipoArma::taUsoPermitido: return u"0-USO PERMITIDO"_s;
    case TpcnTipoArma::taUsoRestrito: return u"1-USO RESTRITO"_s;
    }
    return {};
}
QString indProcToDescStr(TpcnIndicadorProcesso v)
{
    // Only the name is printed, without the code that the other wordings put in front.
    switch (v) {
    case TpcnIndicadorProcesso::ipSEFAZ: return u"SEFAZ"_s;
    case TpcnIndicadorProcesso::ipJusticaFederal: return u"JUSTIÇA FEDERAL"_s;
    case TpcnIndicadorProcesso::ipJusticaEstadual: return u"JUSTIÇA ESTADUAL"_s;
    case TpcnIndicadorProcesso::ipSecexRFB: return u"SECEX / RFB"_s;
    case TpcnIndicadorProcesso::ipCONFAZ: return u"CONFAZ"_s;
    case TpcnIndicadorProcesso::ipOutros: return u"OUTROS"_s;
    }
    return {};
}
QString modFreteToDesStr(TpcnModalidadeFrete v, TpcnVersaoDF versao)
{
    // The version changes just the first two texts: code 0 is the issuer before 4.00 and the
    // sender from 4.00 on, and code 1 is reworded in the same way.
    const bool v400 = versao == TpcnVersaoDF::ve400;
    // A version outside the enum gives an empty text. Without this test it would get the wording
    // used before 4.00.
    if (std::uint8_t(versao) > std::uint8_t(TpcnVersaoDF::ve400))
        return {};
    switch (v) {
    case TpcnModalidadeFrete::mfContaEmitente: return v400 ? u"0 - REMETENTE"_s : u"0 - EMITENTE"_s;
    case TpcnModalidadeFrete::mfContaDestinatario: return v400 ? u"1 - DESTINATARIO"_s : u"1 - DEST/REM"_s;
    case TpcnModalidadeFrete::mfContaTerceiros: return u"2 - TERCEIROS"_s;
    case TpcnModalidadeFrete::mfProprioRemetente: return u"3 - PROP/REMT"_s;
    case TpcnModalidadeFrete::mfProprioDestinatario: return u"4 - PROP/DEST"_s;
    // The printed 9 is the code; the member's ordinal in rModFrete is 5.
    case TpcnModalidadeFrete::mfSemFrete: return u"9 - SEM FRETE"_s;
    }
    return {};
}

} // namespace vx::nfe

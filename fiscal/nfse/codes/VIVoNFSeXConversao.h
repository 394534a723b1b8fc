#pragma once

#include "fiscal/dfe/codes/CodeTable.h"
#include "fiscal/nfse/codes/NFSeTipos.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

// The conversions of the service-invoice model between its enumerations and
// the text codes the XML, JSON and INI forms carry, the city and country code
// tables and the small helpers the city layouts share. Every function is pure
// (the service table file is the one input read from disk) and may run on any
// thread.
//
// Two failure families, kept as the stored forms expect them:
// - code tables: text to value reports an unknown text through `ok` and gives
//   the table's first value; a value without a code gives the empty text;
// - constant arrays (the newer national groups): an unknown text raises
//   dfe::EVIVoException "Valor string inválido para <Tipo>: <texto>".
// Callers must look at `ok`; ignoring it turns every unknown code into the
// first value silently.
namespace vx::nfse {

// The code-table frame, open to the provider layouts' own tables.
using dfe::CodeRow;
using dfe::CodeRows;
[[nodiscard]] int StrToEnumeradoNFSe(bool &ok, QStringView text, CodeRows rows);
[[nodiscard]] QString EnumeradoToStrNFSe(int value, CodeRows rows);

// Fixed codes.
[[nodiscard]] QString StatusNFSeToStr(TStatusNFSe v);
[[nodiscard]] TStatusNFSe StrToStatusNFSe(bool &ok, QStringView s);
[[nodiscard]] QString NaturezaOperacaoToStr(TnfseNaturezaOperacao v);
[[nodiscard]] TnfseNaturezaOperacao StrToNaturezaOperacao(bool &ok, QStringView s);
[[nodiscard]] QString TipoEmissaoToStr(TTipoEmissao v);
[[nodiscard]] TTipoEmissao StrToTipoEmissao(bool &ok, QStringView s);
[[nodiscard]] QString EmpreitadaGlobalToStr(TEmpreitadaGlobal v);
[[nodiscard]] TEmpreitadaGlobal StrToEmpreitadaGlobal(bool &ok, QStringView s);
[[nodiscard]] QString VersaoNFSeToStr(TVersaoNFSe v);
[[nodiscard]] TVersaoNFSe StrToVersaoNFSe(bool &ok, QStringView s);
[[nodiscard]] QString FreteToStr(TnfseFrete v);
[[nodiscard]] TnfseFrete StrToFrete(bool &ok, QStringView s);
[[nodiscard]] QString CanhotoToStr(TnfseCanhoto v);
[[nodiscard]] TnfseCanhoto StrToCanhoto(bool &ok, QStringView s);
[[nodiscard]] QString RegRecToStr(TRegRec v);
[[nodiscard]] TRegRec StrToRegRec(bool &ok, QStringView s);
[[nodiscard]] QString FrmRecToStr(TFrmRec v);
[[nodiscard]] TFrmRec StrToFrmRec(bool &ok, QStringView s);
[[nodiscard]] QString OperacaoToStr(TOperacao v);
[[nodiscard]] TOperacao StrToOperacao(bool &ok, QStringView s);
[[nodiscard]] QString UnidadeToStr(TUnidade v);
[[nodiscard]] TUnidade StrToUnidade(bool &ok, QStringView s);
[[nodiscard]] QString tpConsultaToStr(TtpConsulta v);
[[nodiscard]] TtpConsulta StrTotpConsulta(bool &ok, QStringView s);
[[nodiscard]] TtpPeriodo StrTotpPeriodo(bool &ok, QStringView s);
[[nodiscard]] TtpRetorno StrTotpRetorno(bool &ok, QStringView s);
[[nodiscard]] QString TipoLancamentoToStr(TTipoLancamento v);
[[nodiscard]] TTipoLancamento StrToTipoLancamento(bool &ok, QStringView s);

// National standard, code tables.
[[nodiscard]] QString tpEmitToStr(TtpEmit v);
[[nodiscard]] TtpEmit StrTotpEmit(bool &ok, QStringView s);
[[nodiscard]] QString OptanteSNToStr(TOptanteSN v);
[[nodiscard]] TOptanteSN StrToOptanteSN(bool &ok, QStringView s);
[[nodiscard]] QString OptanteSNToDesc(TOptanteSN v);
[[nodiscard]] QString RegimeApuracaoSNToStr(TRegimeApuracaoSN v);
[[nodiscard]] TRegimeApuracaoSN StrToRegimeApuracaoSN(bool &ok, QStringView s);
[[nodiscard]] QString cMotivoToStr(TcMotivo v);
[[nodiscard]] TcMotivo StrTocMotivo(bool &ok, QStringView s);
[[nodiscard]] QString mdPrestacaoToStr(TmdPrestacao v);
[[nodiscard]] TmdPrestacao StrTomdPrestacao(bool &ok, QStringView s);
[[nodiscard]] QString vincPrestToStr(TvincPrest v);
[[nodiscard]] TvincPrest StrTovincPrest(bool &ok, QStringView s);
[[nodiscard]] QString mecAFComexPToStr(TmecAFComexP v);
[[nodiscard]] TmecAFComexP StrTomecAFComexP(bool &ok, QStringView s);
[[nodiscard]] QString mecAFComexTToStr(TmecAFComexT v);
[[nodiscard]] TmecAFComexT StrTomecAFComexT(bool &ok, QStringView s);
[[nodiscard]] QString MovTempBensToStr(TMovTempBens v);
[[nodiscard]] TMovTempBens StrToMovTempBens(bool &ok, QStringView s);
[[nodiscard]] QString categToStr(Tcateg v);
[[nodiscard]] Tcateg StrTocateg(bool &ok, QStringView s);
[[nodiscard]] QString objetoToStr(Tobjeto v);
[[nodiscard]] Tobjeto StrToobjeto(bool &ok, QStringView s);
[[nodiscard]] QString categVeicToStr(TcategVeic v);
[[nodiscard]] TcategVeic StrTocategVeic(bool &ok, QStringView s);
[[nodiscard]] QString rodagemToStr(Trodagem v);
[[nodiscard]] Trodagem StrTorodagem(bool &ok, QStringView s);
[[nodiscard]] QString tpDedRedToStr(TtpDedRed v);
[[nodiscard]] TtpDedRed StrTotpDedRed(bool &ok, QStringView s);
[[nodiscard]] QString tribISSQNToStr(TtribISSQN v);
[[nodiscard]] TtribISSQN StrTotribISSQN(bool &ok, QStringView s);
[[nodiscard]] QString tpImunidadeToStr(TtpImunidade v);
[[nodiscard]] TtpImunidade StrTotpImunidade(bool &ok, QStringView s);
[[nodiscard]] QString tpRetISSQNToStr(TtpRetISSQN v);
[[nodiscard]] TtpRetISSQN StrTotpRetISSQN(bool &ok, QStringView s);
[[nodiscard]] QString tpBMToStr(TtpBM v);
[[nodiscard]] QString tpSuspToStr(TtpSusp v);
[[nodiscard]] TtpSusp StrTotpSusp(bool &ok, QStringView s);
[[nodiscard]] QString CSTToStr(TCST v);
[[nodiscard]] TCST StrToCST(bool &ok, QStringView s);
[[nodiscard]] QString tpRetPisCofinsToStr(TtpRetPisCofins v);
[[nodiscard]] TtpRetPisCofins StrTotpRetPisCofins(bool &ok, QStringView s);
[[nodiscard]] QString indTotTribToStr(TindTotTrib v);
[[nodiscard]] TindTotTrib StrToindTotTrib(bool &ok, QStringView s);
[[nodiscard]] QString ambGerToStr(TambGer v);
[[nodiscard]] TambGer StrToambGer(bool &ok, QStringView s);
[[nodiscard]] QString tpEmisToStr(TtpEmis v);
[[nodiscard]] TtpEmis StrTotpEmis(bool &ok, QStringView s);
[[nodiscard]] QString procEmiToStr(TprocEmi v);
[[nodiscard]] TprocEmi StrToprocEmi(bool &ok, QStringView s);
// teNenhum has no code: it writes as the empty text and no text reads as it.
[[nodiscard]] QString tpEventoToStr(TtpEvento v);
[[nodiscard]] TtpEvento StrTotpEvento(bool &ok, QStringView s);
[[nodiscard]] QString tpEventoToDesc(TtpEvento v);
[[nodiscard]] QString ParamMunicToStr(TParamMunic v);
[[nodiscard]] QString NaoNIFToStr(TNaoNIF v);
[[nodiscard]] TNaoNIF StrToNaoNIF(bool &ok, QStringView s);
[[nodiscard]] QString LocalPrestacaoToStr(TLocalPrestacao v);
[[nodiscard]] TLocalPrestacao StrToLocalPrestacao(bool &ok, QStringView s);

// National standard, constant arrays: exact comparison, an unknown text
// raises dfe::EVIVoException.
[[nodiscard]] TLogradouroLocalPrestacaoServico StrToLogradouroLocalPrestacaoServico(QStringView s);
[[nodiscard]] QString cMotivoEmisTIToStr(TcMotivoEmisTI v);
[[nodiscard]] TcMotivoEmisTI StrTocMotivoEmisTI(QStringView s);
[[nodiscard]] QString finNFSeToStr(TfinNFSe v);
[[nodiscard]] TfinNFSe StrTofinNFSe(QStringView s);
[[nodiscard]] QString indFinalToStr(TindFinal v);
[[nodiscard]] TindFinal StrToindFinal(QStringView s);
[[nodiscard]] QString indDestToStr(TindDest v);
[[nodiscard]] TindDest StrToindDest(QStringView s);
[[nodiscard]] QString tipoChaveDFeToStr(TtipoChaveDFe v);
[[nodiscard]] TtipoChaveDFe StrTotipoChaveDFe(QStringView s);
[[nodiscard]] QString tpReeRepResToStr(TtpReeRepRes v);
[[nodiscard]] TtpReeRepRes StrTotpReeRepRes(QStringView s);
[[nodiscard]] QString tpOperGovNFSeToStr(TtpOperGovNFSe v);
[[nodiscard]] TtpOperGovNFSe StrTotpOperGovNFSe(QStringView s);
// False, with `value` untouched, for a text without a code.
[[nodiscard]] bool TryStrTotpOperGovNFSe(QStringView s, TtpOperGovNFSe &value);

// A code a reader did not know: the element it came in and the text.
struct TAlertaDeCodigo
{
    QString Elemento;
    QString Valor;
    QString Mensagem() const
    {
        return QStringLiteral("Código \"%1\" desconhecido no elemento %2: lido como o primeiro valor da tabela.")
            .arg(Valor, Elemento);
    }
    bool operator==(const TAlertaDeCodigo &) const = default;
};

// The readers' way through a code table: the value the table gives (its first
// one for an unknown text, as stored files and the cities expect), and an
// alert naming the element when the text is unknown, so that no reader lets
// the ok flag go by.
template <class E>
[[nodiscard]] E LerCodigo(E (*conversao)(bool &, QStringView), QStringView texto, const QString &elemento,
                          QList<TAlertaDeCodigo> &alertas)
{
    bool ok = false;
    const E valor = conversao(ok, texto);
    if (!ok)
        alertas.append({elemento, texto.toString()});
    return valor;
}

// The city system whose member name is "pro" + `nome` (ASCII case ignored,
// nothing trimmed); proNenhum when none is.
[[nodiscard]] TnfseProvedor StrToProvedor(QStringView nome);
// The member's own name ("proBetha"), for settings and logs.
[[nodiscard]] QString ProvedorToNome(TnfseProvedor v);
[[nodiscard]] QString MetodoToStr(TMetodo v);
[[nodiscard]] QString ModoEnvioToStr(TmodoEnvio v);

// The description of a service code in "TabServicos.txt" of the Vendrix home
// (Windows-1252 unless a byte-order mark says otherwise): the first line whose
// code field (the text before the first blank, tab, ";" or "-") is the code,
// with that field removed and the rest trimmed. Empty when the file is absent,
// the code is empty or no line describes it.
[[nodiscard]] QString ObterDescricaoServicoTabServicos(const QString &codigo);
// The same over a given file.
[[nodiscard]] QString ObterDescricaoServicoTabServicos(const QString &codigo, const QString &arquivo);

// UF (2) + YYMM (4) + the tax number as given + model (2) + number (15): 37
// characters for a CNPJ; a longer number field keeps its leftmost digits.
[[nodiscard]] QString MontarChaveNFSe(int codigoUF, const QString &cpfCnpj, int modelo, const QDateTime &data,
                                      qint64 numero);

// The content (or, with `comTags`, the whole element) of the first element
// whose name is exactly `tag`, trying the tag's namespace prefix when the bare
// name is absent. Empty when the element is absent or not closed.
[[nodiscard]] QString ExtrairConteudoTag(const QString &xml, const QString &tag, bool comTags = false,
                                         bool tentarPrefixo = true);

// IBGE city code to the four-digit TOM code; without a pair, the code's own
// text for 1 to 9999, else empty.
[[nodiscard]] QString CodIBGEToCodMun4(int codigo);
// TOM code (leading zeros, blanks in front and one sign allowed) to the IBGE
// code's text; "-1" without a pair or for text that is no number.
[[nodiscard]] QString CodMun4ToCodIBGE(QStringView codigo);

// Country codes: central bank (BACEN) ↔ ISO 3166-1 alpha-2 and numeric.
[[nodiscard]] QString CodPaisBacenToSiglaISO2(int codigo);   // "ZZ" when unknown
[[nodiscard]] int SiglaISO2ToCodPaisBacen(QStringView sigla); // 0 when unknown; exact case
[[nodiscard]] int CodPaisBacenToCodISO(int codigo);           // 0 when unknown
[[nodiscard]] int CodISOToCodPaisBacen(int codigo);           // 0 when unknown

} // namespace vx::nfse

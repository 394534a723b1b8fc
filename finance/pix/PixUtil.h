#pragma once

#include "core/util/Crc16.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vx::pix {

enum class TVIVoPIXTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

enum class TVIVoPIXAPIVersion {
    verNenhuma, verPropria, ver200, ver210, ver211, ver212, ver220, ver221, ver222, ver230, ver250, ver260, ver261, ver262
};

// The enumerations of the API. Ordinal 0 of each is its empty value: it has
// no text and is not written; a text read that is not in the table reads as 0.
enum class TVIVoPIXStatusCobranca { stcNENHUM, stcATIVA, stcCONCLUIDA, stcREMOVIDA_PELO_USUARIO_RECEBEDOR, stcREMOVIDA_PELO_PSP };
enum class TVIVoPIXStatusDevolucao { stdNENHUM, stdEM_PROCESSAMENTO, stdDEVOLVIDO, stdNAO_REALIZADO };
enum class TVIVoPIXNaturezaDevolucao { ndNENHUMA, ndORIGINAL, ndRETIRADA };
enum class TVIVoPIXModalidadeAgente { maNENHUM, maAGTEC, maAGTOT, maAGPSS };
enum class TVIVoPIXTipoCobranca { tcoNenhuma, tcoCob, tcoCobV, tcoCobR };
enum class TVIVoPIXPeriodicidade { perNENHUMA, perSEMANAL, perMENSAL, perTRIMESTRAL, perSEMESTRAL, perANUAL };
enum class TVIVoPIXStatusRecorrencia { strNENHUM, strCRIADA, strAPROVADA, strREJEITADA, strEXPIRADA, strCANCELADA };
enum class TVIVoPIXStatusSolicitacaoRecorrencia {
    stsNENHUM, stsCRIADA, stsENVIADA, stsRECEBIDA, stsREJEITADA, stsACEITA, stsEXPIRADA, stsCANCELADA
};
enum class TVIVoPIXStatusRegistroCobranca {
    srcNENHUM, srcCRIADA, srcATIVA, srcCONCLUIDA, srcEXPIRADA, srcREJEITADA, srcCANCELADA
};
enum class TVIVoPIXStatusTentativaCobranca {
    stcoNENHUM, stcoSOLICITADA, stcoAGENDADA, stcoPAGA, stcoCANCELADA, stcoREJEITADA, stcoEXPIRADA
};
enum class TVIVoPIXRetentativa { rtNENHUMA, rtNAO_PERMITE, rtPERMITE_3R_7D };
enum class TVIVoPIXCodRejeicao { crNENHUM, crAP13, crAP14 };
enum class TVIVoPIXCodCancelamento { ccNENHUM, ccACCL, ccCPCL, ccDCSD, ccERSL, ccFRUD, ccPCFD, ccSLCR, ccSLDB };
enum class TVIVoPIXTipoTentativaCobranca { ttcNENHUM, ttcAGND, ttcNTAG, ttcRIFL };
enum class TVIVoPIXSolicitante { solNENHUM, solPSP_PAGADOR, solUSUARIO_PAGADOR, solPSP_RECEBEDOR, solUSUARIO_RECEBEDOR };
enum class TVIVoPIXJornada { jorNENHUMA, jorJORNADA_1, jorJORNADA_2, jorJORNADA_3, jorJORNADA_4, jorAGUARDANDO_DEFINICAO };
enum class TVIVoPIXTipoConta { tcNENHUMA, tcCORRENTE, tcPOUPANCA, tcPAGAMENTO };

// The texts of an enumeration, ordinal 1 first (one table per type).
template<typename E>
const QStringList &TextosDe();

// The text of a value; empty for ordinal 0.
template<typename E>
QString EnumParaTexto(E valor)
{
    const int i = int(valor);
    const QStringList &t = TextosDe<E>();
    return i >= 1 && i <= t.size() ? t[i - 1] : QString();
}

// The value of a text, compared trimmed and without regard to case; 0 when unknown.
int OrdinalDoTexto(const QStringList &textos, const QString &texto);
template<typename E>
E TextoParaEnum(const QString &texto)
{
    return E(OrdinalDoTexto(TextosDe<E>(), texto));
}

// A date and time as the API writes it, with the offset held as the
// minutes to add to that time to reach UTC (180 for "-03:00"; -1 when the
// text carried none).
struct TVIVoPIXDataHora
{
    QDateTime valor;
    int fuso = 0;
    bool vazia() const { return !valor.isValid(); }
    bool operator==(const TVIVoPIXDataHora &) const = default;
};

// "2024-05-01T10:20:30.123-03:00"; "Z" for an offset of 0.
QString DataHoraParaTexto(const TVIVoPIXDataHora &dh);
// An unreadable text gives an empty value.
TVIVoPIXDataHora TextoParaDataHora(const QString &texto);
// "2024-05-01".
QString DataParaTexto(const QDate &data);
QDate TextoParaData(const QString &texto);

// Amounts: two decimals with "." (10.5 is "10.50"), rounded half away from zero.
QString ValorPIXParaTexto(Currency valor);
// "." or "," as decimal separator; empty or unreadable text reads as 0.
Currency TextoParaValorPIX(const QString &texto);

// Key kinds (trimmed key): only digits, a CPF (11) or a CNPJ (14) with
// valid check digits; "+55" and eleven digits a mobile number; with "@" a
// valid e-mail address; else a random key.
TVIVoPIXTipoChave DetectarTipoChavePIX(const QString &chave);
// Empty, or "Chave Inválida: <key>".
QString VerificarChavePIX(const QString &chave);
// 36 characters with "-" at positions 9, 14, 19 and 24, letters and digits besides.
bool ChaveAleatoriaValida(const QString &chave);
// 32 hexadecimal characters of a new random identifier.
QString GerarChaveAleatoria();
// The 32 characters with the four dashes put back.
QString FormatarChaveAleatoria(const QString &chave);
// Empty, or the first rule the trimmed text breaks: below the minimum
// length, above the maximum, anything but ASCII letters and digits.
QString VerificarTxId(const QString &txId, int maximo, int minimo);
QString VerificarIdRec(const QString &idRec);
QString VerificarIdSolicRec(const QString &idSolicRec);
QString VerificarCodigoISPB(qint64 ispb);
QString VerificarEndToEndId(const QString &e2e);
// CRC-16/CCITT-FALSE of the text's UTF-8 bytes (what payers' apps hash),
// four upper-case hex digits.
QString CalcularCRC16DoPayload(const QString &texto);

// Names and cities in QR payloads, which take printable ASCII only:
// trimmed, cut to `tamanho`, accented Portuguese letters to their base
// letters and any other character outside printable ASCII (line breaks and
// other controls too: a name is one line) to a blank.
QString TextoPlanoPix(const QString &texto, int tamanho);
// Free text of a payload, folded as names are (readers of the code take
// ASCII only), not cut: trimmed, accented letters to their base letters,
// anything else outside printable ASCII (a line break among them) a blank,
// and trimmed again, so no blank a symbol left is at either end.
QString TextoLivrePix(const QString &texto);
// Whether every character is printable ASCII (what a key or an address of
// the code may hold: folding would change them).
bool SoAsciiImprimivel(const QString &texto);
// The first bytes of the text's UTF-8 form, at most `bytes`, never cutting
// a character in two.
QString CortarEmBytesUtf8(const QString &texto, int bytes);

// Percent-encoding of URL parts (path and query parameters) over the
// text's single-byte form: controls, blank, bytes from 127 up and
// " % < > [ \ ] ^ ` { | } # & + / : ; = ? @ become "%XX".
QString CodificarURL(const QString &texto);
QString DecodificarURL(const QString &texto);

// A text for a log with the values of credential members masked
// ("access_token", "token", "client_secret", "private_key", passwords) and
// of "Authorization" headers.
QString MascararCredenciais(const QString &texto);

// The single-byte form in which texts reach the payload's check value and
// the URL encoding; characters beyond it become "?".
QByteArray TextoUmByte(const QString &texto);

} // namespace vx::pix

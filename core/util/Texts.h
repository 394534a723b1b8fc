#pragma once

#include <QString>
#include <QStringList>

namespace vx {

// Text routines of the screens, printouts and export files. Positions are
// 1-based; "blank" is the space character.

// Padding, cutting and centring.
// d = tamanho - length; when d >= 0 the fill is repeated d + 1 times (one
// more than the difference) and put before the text, or after it when lado
// is "R"; a longer text is returned unchanged. The width is a signed 8-bit
// number, as the fixed-width layouts that call it expect.
QString PreencheTexto(const QString &texto, const QString &preenchimento, const QString &lado, qint8 tamanho);
// Blanks appended up to `tamanho`; a longer text is returned unchanged.
QString CompletaComEspacos(const QString &texto, int tamanho);
// `s1` cut to `tm` characters and filled with `chr` to `tm`; a longer
// `chr` is appended whole each time; empty for `tm` of 0 or less.
QString fullFil(const QString &s1, const QString &chr, int tm);
QString ZerosAEsquerda(const QString &texto, int tamanho);
// The trimmed text with W div 2 - n div 2 blanks before and after it.
QString CentralizaTexto(const QString &texto, int largura);
// n + 1 blanks, n being x rounded half away from zero; empty when n < 0.
QString Espacos(double quantidade);
// The text repeated n + 1 times.
QString Replica(const QString &texto, int vezes);
QString Direita(const QString &texto, quint16 n);
QString Esquerda(const QString &texto, quint16 n);
QString PrimeiraPalavra(const QString &texto);
// Position of the last blank among the first n characters; -1 when there is
// none or the text is shorter than n.
int UltimoEspacoAte(const QString &texto, int n);
// Index from 0 of the first entry equal to the text, ASCII case ignored; -1 when absent.
int IndiceNaLista(const QString &texto, const QStringList &lista);

// Case.
QString FormataNome(const QString &texto);
QString CapitalizaPalavras(const QString &texto);
QString NomeProprio(const QString &texto);
// Only "a" to "z" become capitals; accented letters keep their case.
QString MaiusculasAZ(const QString &texto);

// Removing characters.
QString SoNumeros(const QString &texto);
QString TiraPontuacao(const QString &texto);
QString RemoveLetras(const QString &texto);
bool TemLetra(const QString &texto);
QString RemoveChaves(const QString &texto);
QString TrocaApostrofo(const QString &texto);
QString RemoveZerosAEsquerda(const QString &texto);
QString TiraEspacosIniciais(const QString &texto);
// "àâêôûãõáéíóúçü" and their capitals become "AAEOUAOAEIOUcU", "&" "e", "!" a blank.
QString RemoveAcentos(const QString &texto);

// Upper case, accents folded, width W: cut or filled on the right (align
// left) or on the left. A fill character that is not a letter or digit is a blank.
QString AjustaTextoFixo(const QString &texto, int largura, bool alinhaEsquerda, QChar preenchimento);

// Masks.
// "01310-100"; raises "O valor %d não é um CEP válido." when the number does
// not fit eight digits.
QString FormataCEP(qint64 cep);
QString FormataTelefone(const QString &telefone);
// The text laid into the mask: each "*" takes the next character of the
// text, every other character of the mask is copied; it stops when either
// runs out ("9298" into "(**) *" gives "(92) 9").
QString PreencheMascara(const QString &texto, const QString &mascara);

} // namespace vx

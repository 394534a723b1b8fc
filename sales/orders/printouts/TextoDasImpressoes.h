#pragma once

// The fields and marks every order, quote, separation and exchange printout
// is built from. The widths follow the layouts' own rule: a field of w
// characters is the text and blanks up to w, and a longer text stays whole.

#include "core/util/Currency.h"
#include "core/util/Exibicao.h"
#include "sales/counter/ColunasDeTexto.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vx::sales::impressos {

using texto::DC2;
using texto::dir;
using texto::ESC;
using texto::esq;
using texto::FF;
using texto::quantidade;
using texto::SI;
using texto::SO;
using texto::zeros;

inline const QString TAB = QString(QChar(9));

// The print modes of the terminal, compared exactly.
inline const QString ModoGrafico = QStringLiteral("MODO GRÁFICO");
inline const QString ModoGrafico2Colunas = QStringLiteral("MODO GRÁFICO 2 COLUNAS");
inline const QString Modo40 = QStringLiteral("MODO TEXTO 40 cols");
inline const QString Modo80 = QStringLiteral("MODO TEXTO 80 cols");

// The trimmed text centred with (n div 2 − length div 2) blanks on each side.
QString centro(const QString &t, int n);
// Exactly n characters: the first n of the text, then blanks.
QString fit(const QString &t, int n);
// Characters a to b (from 1) of the text, as many as there are.
QString trecho(const QString &t, int a, int b);
// ",0.00" and ",0.##" / ",0.####".
inline QString dinheiro(Currency v)
{
    return DinheiroExibido(v);
}
QString qtd2(Currency v);
// "0.00" without separators: the decimal comma only.
QString percentual(Currency v);

// Free text inside a receipt-printer tag: it can never form a tag itself.
QString livre(const QString &t);
// "<n>" text "</N>", and the condensed and italic forms, the text escaped.
QString negrito(const QString &t);
QString italico(const QString &t);
QString condensadoNegrito(const QString &t);
QString condensadoItalico(const QString &t);

// A phone number laid out by its digits: leading zeros dropped (and, for
// more than 12 digits, the zeros after the first two), then "****-****"
// (8 or fewer), "*****-****", "(**)****-****", "(**)*****-****",
// "+**(**)****-****" or "+**(**)*****-****" filled from the right, a place
// without a digit printed as 0; a toll-free number (a zero before ten
// digits whose 2nd and 3rd are "00") as "****-***-****". Empty for no digits.
QString fone(const QString &numero);

// "ENTREGAR", "IMEDIATA", ... from the order's delivery code, as the order
// printouts name them ("J" is "JA ENTREGUE" there).
QString tipoDeEntrega(const QString &tpent);

// Text broken into lines of at most `largura` characters at blanks (a longer
// word is cut), its own line breaks kept; blank lines dropped at the ends.
QStringList quebrarTexto(const QString &texto, int largura);

QString dataCurta(const QDate &d);         // dd/MM/yyyy
QString dataHoraCurta(const QDateTime &d); // dd/MM/yyyy HH:mm
QString dataHoraLonga(const QDateTime &d); // dd/MM/yyyy HH:mm:ss

} // namespace vx::sales::impressos

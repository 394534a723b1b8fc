/*
 * Holds the constant headings, captions and rules that the text layouts print as they stand or
 * join to values. Each is an inline constant, so the sources that include it share one object.
 * Their lengths are part of the layout: a changed blank moves a column away from the values
 * printed under or after it.
 */
#pragma once

// The long fixed headings of the text printouts, kept apart so that their
// blanks can be read and checked.

#include <QString>

namespace vx::sales::impressos::cabecalhos {

inline const QString Titulos80 = QStringLiteral("EMP  CODIGO       QTDE UN    DESCRICAO                                                 PESO KG MARCA                 PRECO         TOTAL"); // 136 characters
// Leaves out the PESO KG column and has Prc.C/Desc after PRECO; the pre-sale rows switch columns
// in the same way.
inline const QString Titulos80ComDesconto = QStringLiteral("EMP CODIGO     QTDE  UN    DESCRICAO                                              MARCA               PRECO         Prc.C/Desc     TOTAL"); // 136 characters
inline const QString TitulosPreVenda = QStringLiteral("EMP CODIGO     QTDE  UN    DESCRICAO                                                    PESO KG MARCA                PRECO         TOTAL"); // 136 characters
// The pre-sale heading without its leading "EMP ", hence 132 characters and not 136.
inline const QString TitulosOrcamento80 = QStringLiteral("CODIGO     QTDE  UN    DESCRICAO                                                    PESO KG MARCA                PRECO         TOTAL"); // 132 characters
// The three 70-character captions take an amount in 10 columns, which fills the 80 of the line.
inline const QString SubTotalOrcamento80 = QStringLiteral("                                                           SUB TOTAL: "); // 70 characters
// The notice runs on into the next caption, so the two must be printed one after the other.
inline const QString DescontoOrcamento80 = QStringLiteral("ESTE DOCUMENTO NAO E VALIDO COMO PRE-VENDA. APOS            DESCONTO: "); // 70 characters
inline const QString TotalOrcamento80 = QStringLiteral("ESTA DATA, NOSSOS PRECOS PODERAO SER REAJUSTADOS               TOTAL: "); // 70 characters
inline const QString TitulosTroca = QStringLiteral("CODIGO DESCRICAO                                                UND   MARCA                       QTDE            PRECO        TOTAL  EMP"); // 137 characters
inline const QString TotaisTroca = QStringLiteral("           TOTAL ITENS    DESCONTO         TOTAL"); // 48 characters
inline const QString AssinaturaTroca = QStringLiteral("------------------------------------------------      ________________________ "); // 79 characters
inline const QString DiferencaTroca = QStringLiteral("DIFERENCA                         "); // 34 characters
inline const QString Tracejado =
    QStringLiteral("-  -  -  -  -  -  -  -  -  -  -  --  -  --  -  --  -  --  -  --  -  --  -  --  -"); // 80 characters

} // namespace vx::sales::impressos::cabecalhos

#pragma once

#include "boleto/engine/print/GradeDoBoleto.h"

#include <QImage>
#include <QList>
#include <QString>

namespace vx::boleto {

// One cell of a compensation form: caption, control name and value (no
// value: the cell prints blank).
struct CelulaDaFicha
{
    QString legenda;
    QString nome;
    TextoDoCampo valor;
};

// The compensation forms of the smaller layouts share one grid: the rows
// every bank form has, in the same order, with the captions and contents
// each layout gives its cells. Cells without caption are left out.
struct FichaDeCompensacao
{
    QString nomeLogo, nomeCodigo, nomeLinha;
    CelulaDaFicha local, vencimento, cedente, codigoCedente;
    // The beneficiary's address under its name (no caption).
    CelulaDaFicha enderecoCedente;
    QList<CelulaDaFicha> documento; // data do documento … data do processamento
    CelulaDaFicha nossoNumero;
    QList<CelulaDaFicha> moeda; // uso do banco, CIP, carteira, espécie, quantidade, valor
    CelulaDaFicha valorDocumento;
    CelulaDaFicha instrucoes;
    QString nomeQrCode;
    double ladoQrCode = 0;
    QList<CelulaDaFicha> direita; // discounts, fines, charged value
    CelulaDaFicha pagador;
    QList<CelulaDaFicha> enderecoPagador; // lines under the payer's name
    CelulaDaFicha documentoPagador, avalista, codigoBaixa;
    CelulaDaFicha enderecoAvalista; // a line under the guarantor, when named
    QString autenticacao;
    QString nomeBarras;
};

// Draws the form from (x, y) across `largura`; returns the bottom of the
// barcode. `logo` is the bank's.
double desenharFicha(GradeDoBoleto &g, const FichaDeCompensacao &f, double x, double y, double largura,
                     const QImage &logo, double alturaInstrucoes = 26);

// A row of cells of given widths from (x, y), each `altura` high.
struct CelulaLarga
{
    double largura;
    CelulaDaFicha celula;
};
void linhaDeCelulas(GradeDoBoleto &g, double x, double y, double altura, const QList<CelulaLarga> &celulas,
                    double pontos = 8);

// The small pieces every layout file uses.
namespace grade {
inline CelulaDaFicha cel(const QString &legenda, const QString &nome = {}, TextoDoCampo valor = {})
{
    return {legenda, nome, std::move(valor)};
}
inline QString juntar(const QStringList &linhas)
{
    return linhas.join(u'\n');
}
// The picture a title names (the company's logo), when that file exists.
QImage imagemDoArquivo(const QString &arquivo);
} // namespace grade

// The delivery receipt's boxes: why the title was not delivered, and the
// signature block.
void caixasDeEntrega(GradeDoBoleto &g, double x, double y, const QString &motivo, const QStringList &recebemos,
                     int assinaturas);

} // namespace vx::boleto

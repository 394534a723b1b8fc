#pragma once

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

namespace vx::boleto {

class Boleto;
class Titulo;
class BoletoFCClass;

// The printed texts of one title, by the rules every layout shares. Each
// value is computed on request from the title, its payer and guarantor, the
// beneficiary and the bank, so a band that fills later sees what the bank
// rules say at that moment.
class CamposDoBoleto
{
public:
    CamposDoBoleto(const BoletoFCClass &impressao, const Boleto &boleto, int indice);

    const Titulo &titulo() const;

    // "237-2"; a digit above 9 prints as "X".
    QString CodigoBanco() const;
    QImage Logo() const;
    // Beneficiary name, "CPF: "/"CNPJ: " and the number as stored.
    QString LinhaCedente() const;
    QString EnderecoCedente() const; // address A
    // Street, number, complement, district, city, state and postcode, one space apart.
    QString EnderecoCedenteCorrido() const;
    static QString Data(const QDate &data);
    QString Vencimento() const;       // empty without a due date
    QString VencimentoSempre() const; // the delivery receipts never empty it
    QString DataProcessamento() const;
    QString Valor() const;            // empty at zero or below
    QString ValorSempre() const;      // "0,00" at zero
    QString ValorPix() const;         // "R$ 1.234,50"
    QString Especie() const;          // EspecieMod, "R$" when blank
    QString NossoNumero() const;
    QString CodigoCedente() const;
    QString Carteira() const;
    QString CodigoBarras() const;
    QString LinhaDigitavel() const;
    QString Aceite() const;
    static QString MascaraCNPJCPF(const QString &numero);
    QString DocumentoPagador() const; // tax id of the payer
    QString EnderecoPagador() const;  // address P
    // The payer's address in two lines, as the invoice layouts print it.
    QString RuaDoPagador() const;        // street, number and complement
    QString CepECidadeDoPagador() const; // "CEP: …, district, city UF"
    QString LinhaAvalista() const;
    QString EnderecoAvalista() const;
    QStringList Instrucoes() const;
    QStringList Orientacoes() const;
    QString Emv() const; // trimmed
    // "002 /" and "012": the instalment and the count, zero-filled.
    QString Parcela() const;
    QString TotalParcelas() const;
    QString Desconto() const; // empty at zero or below
    // CPF: or CNPJ: by the beneficiary's kind, as in the beneficiary line.
    QString RotuloCedente() const;
    // The title's Carteira as stored, for the cells that do not ask the bank.
    QString CarteiraGravada() const;

private:
    const BoletoFCClass *m_impressao;
    const Boleto *m_boleto;
    int m_indice;
    mutable QString m_barras; // the barcode is asked by several fields of one band
};

} // namespace vx::boleto

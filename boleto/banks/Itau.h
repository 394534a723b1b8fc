#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Itaú: own-number digit by modulus 10 (over the wallet and number for the
// wallets the bank numbers alone, otherwise with agency and account), its
// free field, and its records. The CNAB 240 records keep their case; the
// direct-collection wallets get records 61 and 62 in CNAB 400.
class Itau : public BankRules
{
public:
    using BankRules::BankRules;

    // Modulus 10 over the row's weights.
    CalcDigito RegraDoDigito() const override;
    QString MontarBaseDigitoNossoNumero(const Titulo &t) const override;
    QString DefineTipoInscricaoSacado(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    void EhObrigatorioAgenciaDV() const override;
    QString DefineEspecieDoc(const Titulo &t) const override;
    QString DefineInstrucaoProtestoBaixa(const Titulo &t) const override;
    QString DefineCampoConvenio(int largura) const override;
    QString DefineDigitoAgencia() const override;
    QString DefineDigitoConta() const override;
    QString DefineDigitoAgenciaConta() const override;
    QString MontarReservadoHeader240() const override;
    QString MontaInstrucoesCNAB400(Titulo &t, int numeroRegistro, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;

    // Wallets whose digit leaves agency and account out.
    static bool carteiraSemAgenciaConta(const QString &carteira);
    // Direct-collection wallets (records 61 and 62).
    static bool carteiraDireta(const QString &carteira);

    struct ProtestoNegativacao
    {
        QString codigo; // the negativation/protest code of the title
        QDate data;
        int dias = 0;
        // The day count a record writes: only for a date after the due date.
        int diasNoRegistro(const Titulo &t) const;
    };
    ProtestoNegativacao prepararProtestoNegativacao(const Titulo &t) const;
};

} // namespace vx::boleto

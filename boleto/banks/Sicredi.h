#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Sicredi (748): the own number is the document's year, the generation code
// and a five-digit sequence (the title keeps the sequence); `AgenciaDigito`
// is the two-digit post. The class builds the whole barcode and its records:
// CNAB 240 P, Q, R and, with a PIX key, Y; CNAB 400 upper-cased.
class Sicredi : public BankRules
{
public:
    using BankRules::BankRules;

    QString GetLocalPagamento() const override;
    QDate DefineDataDesconto(const Titulo &t) const override;
    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString TipoDescontoToString(TipoDesconto tipo) const override;
    QString MontarCodigoBarras(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    QString NomeDaRemessaDoDia(const QString &pasta, int n) const override;
    int PrimeiraRemessaDoDia() const override { return 0; }
    int UltimaRemessaDoDia() const override { return 999; }
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
    void GerarRegistroTrailler400(Remessa &r) override;

    // The two-digit post from `AgenciaDigito` ("00" when it holds a letter).
    QString Posto() const;

private:
    QString parteDeGeracao(const Titulo &t) const;
    QString nossoNumeroDigitos(const Titulo &t) const;
};

} // namespace vx::boleto

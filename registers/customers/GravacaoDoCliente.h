#pragma once

#include "core/entities/TT_CLI.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace vx {
class Session;
}

namespace vx::registers {

// A save refused before anything was written: the message for the user and
// the customer column whose field takes the focus.
class RecusaDoCliente : public Error
{
public:
    RecusaDoCliente(const QString &mensagem, const QString &campo) : Error(mensagem), m_campo(campo) {}
    QString campo() const { return m_campo; }

private:
    QString m_campo;
};

enum class EstadoDaFicha { Consulta, Edicao, Insercao };

// What the customer register holds when "Salvar" is pressed: the row being
// edited (bound fields) and the fields that are not columns as typed.
struct FichaDoCliente
{
    TT_CLI cliente;
    EstadoDaFicha estado = EstadoDaFicha::Insercao;
    QString documento;       // the CPF/CNPJ edit
    QString nascimento;      // the birth-date edit; blank or "  /  /    " when empty
    bool exclusivo = false;  // "Exclusivo"
    bool compraAtacado = false;
    bool temDesconto = false; // "Tem direito ao desconto" (boleto)
    bool antecipado = false;  // the discount is granted in advance ("A"), else on the due date ("V")
    bool creditaIcms = false;
    bool venderPrecoCusto = false;
    bool suframaAtiva = false;
    QString percentualDesconto; // the boleto discount edit, e.g. "5,00"
    QString funrural;           // the Funrural edit
    QString condicaoPagamento;  // the payment-condition edit
    QString cst;                // the CST edit
    QString orgaoDoGoverno;
    QString tipoOperacaoGoverno;
    QString percentualReducaoGoverno;
    int diaVencimento = 0;
    int codbaicli = 0;
    int codcidcli = 0;
    // The boleto discount as it was loaded: the open titles change only when
    // the saved one differs.
    Currency percentualCarregado;
    int empresaCadastro = 1; // "Empresa Cad:"
};

// Where the save runs: who, from which terminal, and the settings it reads.
struct AmbienteDaGravacao
{
    QString usuario;
    QString hostname;
    QString ip;
    int empresaLogada = 1;
    // replicaSN of the main form is not "N": a new customer belongs to the
    // logged company, otherwise to company 1.
    bool replica = false;
    // VALCADCLI of the configuration is "S".
    bool valcadcli = false;
    QDateTime agora;
};

// The customer register's save. The checks run in a fixed order and the
// first failure is raised as RecusaDoCliente; then the customer row, the
// open titles' boleto discount, the postal code and the three addresses are
// written in one transaction, so a failure leaves nothing behind.
class GravacaoDoCliente
{
public:
    GravacaoDoCliente(Session &session, AmbienteDaGravacao ambiente);

    // Saves the card. `validar` is the form's flag: the document checks run
    // only while it is set, and every save that passes the first checks sets
    // it from VALCADCLI. Returns false, writing nothing, when the card is
    // neither new nor being edited. On success the card holds the row as
    // stored (its code read back from the insert) in browse state.
    // `aposConferir` runs once every check has passed and before anything is
    // written (the register fills an empty delivery or billing address
    // there, asking first).
    bool Salvar(FichaDoCliente &ficha, bool &validar, const std::function<void(TT_CLI &)> &aposConferir = {});

    // Another customer of the company with this document and registration,
    // as "Cliente já cadastrado com o Código/Nome <code> - <name>"; empty
    // when there is none. `empresa` < 0 looks in every company.
    QString ClienteIdentico(const QString &documento, const QString &inscricao, int empresa);

    // The boleto discount of a title: percent ÷ 100 × value, half away from
    // zero at four decimals, without rounding on the way.
    static Currency DescontoNoBoleto(Currency percentual, Currency valor);

    // The step a save that failed was in, for the register's trace:
    // "PERSISTIR_ENDERECO_CLIENTE." and the address type ("COM", "ENT",
    // "COB") while the addresses were written; empty when the failure came
    // before them or the save went through.
    const QString &EtapaDaFalha() const { return m_etapa; }

private:
    void conferir(FichaDoCliente &ficha, bool &validar);
    void preencher(FichaDoCliente &ficha);
    int gravarLinha(FichaDoCliente &ficha);
    void ajustarTitulos(const FichaDoCliente &ficha, int cdcli);
    void guardarCep(const TT_CLI &c);
    void gravarEnderecos(const TT_CLI &c);

    Session &m_session;
    AmbienteDaGravacao m_ambiente;
    QString m_etapa;
};

} // namespace vx::registers

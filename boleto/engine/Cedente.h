#pragma once

#include "boleto/engine/Tipos.h"

#include <QString>

namespace vx::boleto {

class Boleto;

struct ChavePIX
{
    PIXTipoChave TipoChavePIX = PIXTipoChave::tchNenhuma;
    QString Chave;
};

// The company that issues the boletos and holds the bank account. The
// agency and account are padded to the sizes of the bank chosen at the
// moment they are assigned, so the bank is chosen first.
class Cedente
{
public:
    explicit Cedente(const Boleto &boleto) : m_boleto(&boleto) {}

    QString Nome, FantasiaCedente, CodigoCedente, CodigoTransmissao, AgenciaDigito, ContaDigito,
        DigitoVerificadorAgenciaConta, Modalidade, Convenio, Operacao, CodigoFlash;
    QString Logradouro, NumeroRes, Complemento, Bairro, Cidade, UF, CEP, Telefone;
    TipoCarteira tipoCarteira = TipoCarteira::tctSimples;
    ResponEmissao responEmissao = ResponEmissao::tbCliEmite;
    CaracTitulo caracTitulo = CaracTitulo::tcSimples;
    IdentDistribuicao identDistribuicao = IdentDistribuicao::tbClienteDistribui;
    int TipoDocumento = 1; // 1 or 2
    // Only pFisica and pJuridica; a plain store that does not re-check CNPJCPF.
    Pessoa TipoInscricao = Pessoa::pJuridica;
    ChavePIX PIX;

    // Validated as CPF or CNPJ and stored formatted; an invalid number is
    // refused with the reason and the stored value stays.
    QString CNPJCPF() const { return m_cnpjcpf; }
    void setCNPJCPF(const QString &valor);

        // A whole number other than 0 is zero-filled to the bank's size; one
    // with more digits than that is refused (cut, it would name another
    // account). Other text stays as given: the bank's rules take its digits.
    QString Agencia() const { return m_agencia; }
    void setAgencia(const QString &valor);
    QString Conta() const { return m_conta; }
    void setConta(const QString &valor);

private:
    const Boleto *m_boleto;
    QString m_cnpjcpf, m_agencia, m_conta;
};

// Why an agency or account number (`campo`: "A agência", "A conta") does
// not fit the field of `tamanho` digits of the bank named `banco`: more
// digits than the field, leading zeros aside, or, with `soDigitos`, anything
// but digits. Empty when it fits; an empty number always does.
QString MotivoDoNumeroDaConta(const QString &campo, const QString &valor, int tamanho, const QString &banco, bool soDigitos);

// The beneficiary code the cooperatives print: agency "-" agency digit "/"
// account without its leading zeros (zero-filled to `largura` when given)
// "-" account digit.
QString codigoDoCedenteComConta(const Cedente &c, int largura = 0);

} // namespace vx::boleto

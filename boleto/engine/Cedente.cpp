/*
 * Checks and normalises the beneficiary's tax number, agency and account as they are assigned. The
 * setters store the new value last, so an Error thrown on the way leaves the old one in place.
 * Agency and account go through preenchido, which takes the field size from the bank the Boleto
 * holds at that moment; a later change of bank does not pad them again here.
 */
#include "boleto/engine/Cedente.h"

#include "boleto/engine/Boleto.h"
#include "core/util/CheckDigits.h"
#include "core/util/Error.h"

namespace vx::boleto {

namespace {

bool todosIguais(const QString &s)
{
    for (QChar c : s)
        if (c != s.front())
            return false;
    return true;
}

void validarCpf(const QString &cpf)
{
    if (cpf.size() != 11)
        throw Error(QStringLiteral("CPF deve ter 11 dígitos. (Apenas números)"));
    // A CPF of one repeated digit, such as 11111111111, satisfies both check digits, so the
    // arithmetic below would let it through.
    if (todosIguais(cpf))
        throw Error(QStringLiteral("CPF inválido !"));
    if (CheckDigits::cpfDigit(QStringView(cpf).left(9)) != cpf.at(9).digitValue()
        || CheckDigits::cpfDigit(QStringView(cpf).left(10)) != cpf.at(10).digitValue())
        throw Error(QStringLiteral("CPF inválido."));
}

void validarCnpj(const QString &cnpj)
{
    if (cnpj.size() != 14)
        throw Error(QStringLiteral("CNPJ deve ter 14 dígitos. (Apenas números)"));
    // Fourteen zeros also satisfy the modulus and need their own test. The second check digit is
    // computed over 13 digits, the first check digit included.
    if (cnpj == QString(14, u'0') || CheckDigits::cnpjDigit(QStringView(cnpj).left(12)) != cnpj.at(12).digitValue()
        || CheckDigits::cnpjDigit(QStringView(cnpj).left(13)) != cnpj.at(13).digitValue())
        throw Error(QStringLiteral("CNPJ inválido."));
}

bool soAlgarismos(const QString &texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    // An empty text has no digits to read as a number, so it counts as not numeric.
    return !texto.isEmpty();
}

QString semZerosAEsquerda(const QString &digitos)
{
    qsizetype i = 0;
    while (i < digitos.size() && digitos.at(i) == u'0')
        ++i;
    return digitos.mid(i);
}

// A whole number other than 0 zero-filled to the size, whatever its
// magnitude (read as a 32-bit integer, ten digits from 2147483648 up would
// pass unchecked and uncut). One with more digits than the bank's field is
// refused: cut, it would name another account on the barcode.
QString preenchido(const QString &valor, int tamanho, const QString &campo, const BankRules &banco)
{
    const QString digitos = valor.trimmed();
    if (!soAlgarismos(digitos))
        return valor;
    const QString texto = semZerosAEsquerda(digitos);
    // Only zeros: the value goes back as given, neither padded nor refused.
    if (texto.isEmpty())
        return valor;
    const QString motivo = MotivoDoNumeroDaConta(campo, valor, tamanho, banco.Nome(), false);
    if (!motivo.isEmpty())
        throw Error(motivo + QStringLiteral(": corrija a conta de cobrança; nenhum boleto foi emitido."));
    // With a size of 5, "000123" is stripped to "123" and becomes "00123"; padded without
    // stripping, the cut would keep "00012".
    return texto.rightJustified(tamanho, u'0').left(tamanho);
}

} // namespace

void Cedente::setCNPJCPF(const QString &valor)
{
    if (valor == m_cnpjcpf)
        return;
    const QString digitos = Texto::digitos(valor);
    if (digitos.isEmpty()) {
        m_cnpjcpf.clear();
        return;
    }
    // Eleven digits are taken as a CPF even when TipoInscricao says pJuridica. A number too short
    // passes through right() unchanged and is then refused for its length.
    const bool cpf = TipoInscricao == Pessoa::pFisica || digitos.size() == 11;
    if (cpf) {
        const QString numero = digitos.right(11);
        validarCpf(numero);
        m_cnpjcpf = QStringLiteral("%1.%2.%3-%4").arg(numero.mid(0, 3), numero.mid(3, 3), numero.mid(6, 3), numero.mid(9, 2));
    } else {
        const QString numero = digitos.right(14);
        validarCnpj(numero);
        m_cnpjcpf = QStringLiteral("%1.%2.%3/%4-%5")
                        .arg(numero.mid(0, 2), numero.mid(2, 3), numero.mid(5, 3), numero.mid(8, 4), numero.mid(12, 2));
    }
}

void Cedente::setAgencia(const QString &valor)
{
    m_agencia = preenchido(valor, m_boleto->banco().perfil().TamanhoAgencia, QStringLiteral("A agência"), m_boleto->banco());
}

void Cedente::setConta(const QString &valor)
{
    m_conta = preenchido(valor, m_boleto->banco().perfil().TamanhoConta, QStringLiteral("A conta"), m_boleto->banco());
}

QString MotivoDoNumeroDaConta(const QString &campo, const QString &valor, int tamanho, const QString &banco, bool soDigitos)
{
    const QString t = valor.trimmed();
    if (t.isEmpty())
        return {};
    if (!soAlgarismos(t)) {
        if (!soDigitos)
            return {};
        return QStringLiteral("%1 \"%2\" do beneficiário não é um número: o campo do banco %3 só aceita dígitos")
            .arg(campo, t, banco);
    }
    // Leading zeros do not count, so "000123" fits a field of 3; a size of 0 or less turns this
    // check off.
    if (tamanho > 0 && semZerosAEsquerda(t).size() > tamanho)
        return QStringLiteral("%1 %2 do beneficiário tem mais dígitos que os %3 do campo do banco %4")
            .arg(campo, t)
            .arg(tamanho)
            .arg(banco);
    return {};
}

// Agency 1234-5 and account 00678-9 give "1234-5/678-9" with largura 0 and "1234-5/00678-9" with
// largura 5. An account that is not a number prints as 0.
QString codigoDoCedenteComConta(const Cedente &c, int largura)
{
    return c.Agencia() + u'-' + c.AgenciaDigito + u'/' + Texto::comoNumero(c.Conta()).rightJustified(largura, u'0') + u'-'
           + c.ContaDigito;
}

} // namespace vx::boleto

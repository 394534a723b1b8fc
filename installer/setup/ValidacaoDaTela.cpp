/*
 * Masks typed numbers, checks the contact and database fields before a run and makes up a database
 * password. The formatters reduce the text to its digits and build it up again. ValidarDadosDaTela
 * stops at the first failure and returns the message together with the field to focus; an Error
 * from the shared password rule is turned into the same form.
 */
#include "installer/setup/ValidacaoDaTela.h"

#include "core/db/Dialect.h"
#include "core/shell/InstalacaoInicial.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "registers/customers/ConsultaPorTelefone.h"

#include <QRandomGenerator>

namespace vx::installer {

using registers::AplicarMascara;

// Works on the digits alone, so a text that already carries the mask can be passed again. 119
// stays as typed; 1198 is the first length to be masked.
QString FormatarTelefone(const QString &texto)
{
    const QString d = SoNumeros(texto);
    return d.size() > 3 ? AplicarMascara(d, QStringLiteral("(**) *****-****")) : texto;
}

QString FormatarCep(const QString &texto)
{
    const QString d = SoNumeros(texto);
    return d.size() > 3 ? AplicarMascara(d, QStringLiteral("**.***-***")) : texto;
}

// Lengths 12 and 13 lie between a full CPF of 11 digits and a CNPJ of 14, so they come back as
// typed, like 1 and 2 digits.
QString FormatarCpfCnpj(const QString &texto)
{
    const QString d = SoNumeros(texto);
    if (d.size() >= 3 && d.size() <= 11)
        return AplicarMascara(d, QStringLiteral("***.***.***-**"));
    if (d.size() >= 14)
        return AplicarMascara(d, QStringLiteral("**.***.***/****-**"));
    return texto;
}

bool EmailInformadoValido(const QString &email)
{
    const QString t = email.trimmed();
    if (t.isEmpty() || t.contains(u' '))
        return false;
    const qsizetype arroba = t.indexOf(u'@');
    if (arroba <= 0 || t.indexOf(u'@', arroba + 1) >= 0)
        return false;
    const QString dominio = t.mid(arroba + 1);
    const qsizetype ponto = dominio.indexOf(u'.');
    return ponto > 0 && ponto < dominio.size() - 1;
}

// The comparisons run only once both values are filled in, so an empty confirmation gets its own
// message instead of being called different.
std::optional<FalhaDaTela> ValidarDadosDaTela(const DadosDaTela &d)
{
    using C = CampoDaTela;
    const QString fone = SoNumeros(d.telefone).trimmed();
    const QString confirmacao = SoNumeros(d.confirmacaoTelefone).trimmed();
    if (fone.isEmpty())
        return FalhaDaTela{QStringLiteral("Informe o telefone do contato."), C::Telefone};
    if (confirmacao.isEmpty())
        return FalhaDaTela{QStringLiteral("Informe a confirmação do telefone do contato."), C::ConfirmacaoTelefone};
    if (fone != confirmacao)
        return FalhaDaTela{QStringLiteral("O telefone e a confirmação do telefone são diferentes."),
                           C::ConfirmacaoTelefone};
    if (!EmailInformadoValido(d.email))
        return FalhaDaTela{QStringLiteral("Informe um e-mail válido."), C::Email};
    if (!EmailInformadoValido(d.confirmacaoEmail))
        return FalhaDaTela{QStringLiteral("Informe um e-mail de confirmação válido."), C::ConfirmacaoEmail};
    if (d.email.trimmed().compare(d.confirmacaoEmail.trimmed(), Qt::CaseInsensitive) != 0)
        return FalhaDaTela{QStringLiteral("O e-mail e a confirmação do e-mail são diferentes."), C::ConfirmacaoEmail};
    if (d.senha.trimmed().isEmpty())
        return FalhaDaTela{QStringLiteral("Informe a senha de login."), C::Senha};
    if (d.confirmacaoSenha.trimmed().isEmpty())
        return FalhaDaTela{QStringLiteral("Informe a confirmação da senha de login."), C::ConfirmacaoSenha};
    // Compared untrimmed, unlike the blank tests above, so a space at the end counts as part of
    // the password.
    if (d.senha != d.confirmacaoSenha)
        return FalhaDaTela{QStringLiteral("A senha e a confirmação da senha são diferentes."), C::ConfirmacaoSenha};
    // The password is stored as a salted hash, so no column width limits
    // it any more; the login's own rule (its least length) holds instead.
    try {
        shell::InstalacaoInicial::ValidarSenhaEscolhida(d.senha, d.confirmacaoSenha);
    } catch (const Error &e) {
        return FalhaDaTela{e.message(), C::Senha};
    }
    // Without PostgreSQL the remaining fields are not looked at and may hold anything.
    if (!d.postgres)
        return std::nullopt;
    if (d.servidor.trimmed().isEmpty())
        return FalhaDaTela{QStringLiteral("Informe o servidor PostgreSQL."), C::Servidor};
    bool ok = false;
    const int porta = d.porta.trimmed().toInt(&ok);
    // toInt clears ok for empty or non-numeric text; 1 and 65535 pass, 0 and 65536 do not.
    if (!ok || porta < 1 || porta > 65535)
        return FalhaDaTela{QStringLiteral("Informe uma porta válida do servidor PostgreSQL."), C::Porta};
    if (!Dialect::isPlainName(d.banco.trimmed()))
        return FalhaDaTela{QStringLiteral("Informe um nome de banco válido: letras, números e \"_\", começando por "
                                          "uma letra."),
                           C::Banco};
    if (!Dialect::isPlainName(d.administrador.trimmed()))
        return FalhaDaTela{QStringLiteral("Informe o usuário administrador do PostgreSQL."), C::Administrador};
    const QString papel = d.papel.trimmed();
    if (!Dialect::isPlainName(papel))
        return FalhaDaTela{QStringLiteral("Informe um usuário do Vendrix válido: letras, números e \"_\", começando "
                                          "por uma letra."),
                           C::Papel};
    if (d.senhaDoPapel.isEmpty())
        return FalhaDaTela{QStringLiteral("Informe a senha do usuário %1 ou use Gerar.").arg(papel), C::SenhaDoPapel};
    if (d.senhaDoPapel != d.confirmacaoDoPapel)
        return FalhaDaTela{QStringLiteral("A senha do usuário %1 e a confirmação são diferentes.").arg(papel),
                           C::ConfirmacaoDoPapel};
    return std::nullopt;
}

QString GerarSenhaDoPapel()
{
    // These 57 characters leave out I, O, l, 0 and 1, which look alike; bounded(57) gives 0 to 56,
    // so at() stays in range.
    static const QString letras = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString r;
    for (int i = 0; i < 20; ++i)
        r += letras.at(QRandomGenerator::system()->bounded(int(letras.size())));
    return r;
}

} // namespace vx::installer

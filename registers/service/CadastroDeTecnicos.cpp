/*
 * Loads, saves and deletes technicians with their specialities, and checks a technician's password
 * under a count of failed attempts. Carregar reports only whether a password is stored; the stored
 * value stays out of Tecnico and is compared in ConferirSenha alone. Salvar validates the fields,
 * then writes the row, the password if one was given and the speciality links in one transaction.
 * The links hold the technician's code, so the row of a new technician has to exist before them.
 */
#include "registers/service/CadastroDeTecnicos.h"

#include "core/db/Session.h"
#include "core/shell/Senhas.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/PasswordHash.h"
#include "core/util/TextFold.h"
#include "core/util/Texts.h"
#include "registers/service/CadastroDeServicos.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// A phone kept whole, area code and number, in the program's written form
// ("(11)98888-7777", "(11)3222-1111"). Eight or nine digits, as the old
// field of the register kept them, stay as they were, so an old record can
// still be saved; anything shorter or longer is no phone.
QString TelefoneGravado(const QString &digitado, const QString &nome, const char *campo)
{
    // The length is judged on digits alone: "(11) 98888-7777" has 11 and passes, "3222-111" has 7
    // and is refused. The error carries the field name given by the caller.
    const QString digitos = TextFold::digitsOnly(digitado);
    if (digitos.size() < 8 || digitos.size() > 11)
        throw ErroNoCampo(u"Telefone %1 inválido: informe o DDD e o número."_s.arg(nome), QString::fromLatin1(campo));
    return FormataTelefone(digitos);
}

} // namespace

std::optional<Tecnico> CadastroDeTecnicos::Carregar(int autocod)
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, nome, endereco, telCelular, telConv, valorPorc, email, ativo, senha "
                                 "FROM t_tecnico WHERE autocod = ?"_s,
                                 {autocod});
    if (!q.next())
        return std::nullopt;
    Tecnico t;
    t.autocod = q.value(0).toInt();
    t.nome = q.value(1).toString().trimmed();
    t.endereco = q.value(2).toString().trimmed();
    t.telCelular = q.value(3).toString().trimmed();
    t.telConv = q.value(4).toString().trimmed();
    // Shown as the register shows money, grouped by thousands ("1.234,50").
    t.comissao = Currency::fromVariant(q.value(5)).toString();
    t.email = q.value(6).toString().trimmed();
    t.ativo = q.value(7).toString().trimmed() == u"S"_s;
    // Only the fact that a password exists leaves this method, not its stored value.
    t.temSenha = !q.value(8).toString().trimmed().isEmpty();
    q.finish();
    // The inner join drops a link whose speciality is no longer registered. As Salvar rewrites the
    // links from this list, such a link disappears with the next save.
    QSqlQuery e = m_session.exec(u"SELECT t.cdEsp, e.descEsp FROM t_espTecnico t JOIN t_especialidade e ON "
                                 "e.autocod = t.cdEsp WHERE t.cdTec = ? ORDER BY e.descEsp"_s,
                                 {autocod});
    while (e.next())
        t.especialidades.append({e.value(0).toInt(), e.value(1).toString().trimmed()});
    return t;
}

bool CadastroDeTecnicos::ConferirSenha(int autocod, const QString &digitada)
{
    // The key holds the technician's code, so failures are counted per technician. The check, the
    // success and the failure must all use this same key.
    const QString chave = u"tecnico:%1"_s.arg(autocod);
    const QString quem = u"técnico %1"_s.arg(autocod);
    const QString onde = u"Tf_tecnico"_s;
    // Comes before the password is read: when this call throws, neither the lookup nor the
    // comparison takes place, and no further failure is recorded.
    shell::ExigirAcessoLiberado(m_tentativas, chave, quem, onde);
    // An unknown code yields an empty text and goes through the same comparison as a wrong
    // password.
    const QString armazenada =
        m_session.scalar(u"SELECT senha FROM t_tecnico WHERE autocod = ?"_s, {autocod}).toString().trimmed();
    if (shell::VerificarSenha(digitada, armazenada)) {
        m_tentativas.registrarSucesso(chave);
        return true;
    }
    shell::RegistrarFalhaDeAcesso(m_tentativas, chave, quem, onde);
    return false;
}

int CadastroDeTecnicos::Salvar(Tecnico &t, const QString &novaSenha)
{
    // In the screen's order: each phone is checked as a phone right after it
    // is found filled, before the fields that follow it.
    const auto exigir = [](const QString &valor, const char *campo, const QString &mensagem) {
        // Dashes are dropped before the test, so a field holding only "-" counts as not filled in.
        QString limpo = valor;
        limpo.remove(u'-');
        if (limpo.trimmed().isEmpty())
            throw ErroNoCampo(mensagem, QString::fromLatin1(campo));
    };
    exigir(t.nome, "Nome", u"Campo Nome Obrigatório"_s);
    exigir(t.endereco, "Endereco", u"Campo Endereço Obrigatório"_s);
    exigir(t.telCelular, "Celular", u"Campo Celular Obrigatório"_s);
    t.telCelular = TelefoneGravado(t.telCelular, u"Celular"_s, "Celular");
    exigir(t.telConv, "Convencional", u"Campo Convencional Obrigatório"_s);
    t.telConv = TelefoneGravado(t.telConv, u"Convencional"_s, "Convencional");
    exigir(t.comissao, "Comissao", u"Campo Comissão Obrigatório"_s);
    // The commission travels as text, the way Carregar shows it, and is parsed back here. Text
    // that is no amount, zero and negative values are refused alike.
    const std::optional<Currency> comissao = Currency::parse(t.comissao.trimmed());
    if (!comissao || *comissao <= Currency())
        throw ErroNoCampo(u"Valor Invalido para o Campo Comissão"_s, u"Comissao"_s);
    // Only a new technician must be given a password; for a stored one an empty text means that
    // the present password stays.
    if (t.autocod <= 0 && novaSenha.isEmpty())
        throw ErroNoCampo(u"Campo Senha Obrigatório"_s, u"senha"_s);
    if (t.especialidades.isEmpty())
        throw ErroNoCampo(u"Selecionar Especialidade(s)"_s, {});
    // The limit applies to the characters typed, as what is stored is their hash.
    if (novaSenha.size() > 10)
        throw ErroNoCampo(u"A senha do técnico tem no máximo 10 caracteres."_s, u"senha"_s);

    Transaction tx(m_session);
    const QVariantList valores{t.nome.trimmed().toUpper(), t.endereco.trimmed().toUpper(), t.telCelular.trimmed(),
                               t.telConv.trimmed(), comissao->toVariant(), t.email.trimmed(),
                               t.ativo ? u"S"_s : u"N"_s};
    if (t.autocod > 0) {
        m_session.command(u"UPDATE t_tecnico SET nome = ?, endereco = ?, telCelular = ?, telConv = ?, valorPorc = ?, "
                          "email = ?, ativo = ? WHERE autocod = ?"_s,
                          valores + QVariantList{t.autocod});
    } else {
        t.autocod = m_session
                        .scalar(u"INSERT INTO t_tecnico (nome, endereco, telCelular, telConv, valorPorc, email, ativo) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING autocod"_s,
                                valores)
                        .toInt();
    }
    // Written apart from the other columns, so that a save without a new password does not touch
    // the stored one. By now a new technician has its code from the insert.
    if (!novaSenha.isEmpty()) {
        m_session.command(u"UPDATE t_tecnico SET senha = ? WHERE autocod = ?"_s,
                          {PasswordHash::hash(novaSenha), t.autocod});
        t.temSenha = true;
    }
    // All links go and the chosen ones are written again, which is how a deselected speciality is
    // removed. The upsert takes the pair as its key, so that a speciality listed twice does not
    // stop the save.
    m_session.command(u"DELETE FROM t_espTecnico WHERE cdTec = ?"_s, {t.autocod});
    const QStringList colunas{u"cdTec"_s, u"cdEsp"_s};
    const QString link = m_session.dialect().upsert(u"t_espTecnico"_s, colunas, colunas);
    for (const EspecialidadeDoTecnico &e : t.especialidades)
        m_session.command(link, {t.autocod, e.cdEsp});
    tx.commit();
    return t.autocod;
}

void CadastroDeTecnicos::Excluir(int autocod)
{
    if (autocod <= 0)
        return;
    Transaction tx(m_session);
    // The query selects a constant, so a valid result means that at least one order item names
    // this technician. The refusal comes before anything is deleted.
    if (m_session.scalar(u"SELECT 1 FROM t_tecnicoItemOs WHERE cdTecnico = ?"_s, {autocod}).isValid())
        throw Error(MensagemDeRegistroEmUso());
    // The links go before the technician they refer to.
    m_session.command(u"DELETE FROM t_espTecnico WHERE cdTec = ?"_s, {autocod});
    m_session.command(u"DELETE FROM t_tecnico WHERE autocod = ?"_s, {autocod});
    tx.commit();
}

void CadastroDeTecnicos::RemoverEspecialidade(int autocod, int cdEsp)
{
    // A technician not yet stored has no links in the database, so there is nothing to delete.
    if (autocod > 0)
        m_session.command(u"DELETE FROM t_espTecnico WHERE cdTec = ? AND cdEsp = ?"_s, {autocod, cdEsp});
}

std::optional<EspecialidadeDoTecnico> CadastroDeTecnicos::Especialidade(int cdEsp)
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, descEsp FROM t_especialidade WHERE autocod = ?"_s, {cdEsp});
    if (!q.next())
        return std::nullopt;
    return EspecialidadeDoTecnico{q.value(0).toInt(), q.value(1).toString().trimmed()};
}

} // namespace vx::registers

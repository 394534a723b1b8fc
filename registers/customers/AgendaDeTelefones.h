#pragma once

#include "core/util/VendrixForward.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx::registers {

// One entry of the company's phone book (t_agenda).
struct EntradaDaAgenda
{
    int registro = 0; // 0: a new one
    int cdemp = 0;
    QString nome, fone, fone2, fone3, email;
    QString obs[4];
    bool privado = false; // seen only by `usuario`
    QString usuario, tp;
};

// The phone book: what a user sees is every public entry and his own
// private ones.
class AgendaDeTelefones
{
public:
    AgendaDeTelefones(Session &session, QString usuario) : m_session(session), m_usuario(std::move(usuario)) {}

    QList<EntradaDaAgenda> Listar();
    // By name (beginning with the text, or containing it when it begins
    // with a blank) or phone (hyphens ignored); when nothing is found, the
    // phone without the text's first character.
    QList<EntradaDaAgenda> Pesquisar(const QString &texto);
    // Inserts (key read back) or updates an entry the user sees; the user
    // becomes its author. Names in upper case, the e-mail in lower case.
    int Salvar(EntradaDaAgenda &e, int cdemp);
    void Excluir(int registro);

    // The dot-matrix listing: pages of 50 entries, condensed print.
    static QStringList LinhasMatriciais(const QList<EntradaDaAgenda> &entradas);
    // "LISTA DE TELEFONES" on A4.
    static std::unique_ptr<report::Report> Relatorio(const QList<EntradaDaAgenda> &entradas);

    // The condition on t_agenda of the entries `usuario` sees (one "?" for
    // the login code): the author is found whatever the case and the blanks
    // his code was stored with.
    static QString Visiveis(const Dialect &dialeto);

private:
    QList<EntradaDaAgenda> ler(const QString &condicao, const QVariantList &valores);
    Session &m_session;
    QString m_usuario;
};

} // namespace vx::registers

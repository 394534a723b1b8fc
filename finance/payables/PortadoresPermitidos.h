#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vx {
class Session;
}

namespace vx::finance {

// A carrier (t_bco): its number, kept as text, and its name.
struct Portador
{
    QString cdban;
    QString deban;
    int codigo() const { return cdban.trimmed().toInt(); }
    // "code - name", as the lists show it (the code with `digitos` digits).
    QString rotulo(int digitos = 3) const;
};

// A cash wallet is a carrier whose name holds "CARTEIRA": its figures are
// split into cash and cheques.
bool EhCarteira(const QString &deban);

// The carriers a user may use. A right "Portador" + name names one carrier
// exactly (the name trimmed, case folded), so "PortadorBANC" opens no
// "BANCO X"; an administrator may use every carrier.
class PortadoresPermitidos
{
public:
    PortadoresPermitidos(bool administrador, const QStringList &direitos);

    bool administrador() const { return m_administrador; }
    bool permite(const QString &deban) const;
    // The active carriers (ativo other than "N"; null counts as "N") with a
    // code, that the user may use, ordered by name.
    QList<Portador> ativos(Session &session) const;
    // A condition limiting `coluna` (a carrier number) to the carriers,
    // active or not, the user may use, with its values appended to
    // `valores`: empty for an administrator, false when none is allowed.
    QString condicao(Session &session, const QString &coluna, QVariantList &valores) const;

private:
    bool m_administrador = false;
    QStringList m_nomes; // case folded
};

} // namespace vx::finance

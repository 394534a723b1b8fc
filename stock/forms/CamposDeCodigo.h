#pragma once

#include "core/util/QtForward.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// What a code field of a consultation looks up: the F2 lookup's table,
// columns and key, the name shown beside it, the text of an empty field and
// the question asked when the code is not found (none: nothing is asked).
struct DefinicaoDoCampo
{
    QString tabela;
    QStringList campos, titulos; // of the lookup; the key is `chave`
    QString chave;
    QString nome; // the column shown in the label
    QString vazio; // "<Todos>", "<Todas>" or nothing
    QString pergunta;
    bool teclaF2 = true;
    bool porEmpresa = false; // the code belongs to the register company `empresa`
    bool enterAvanca = true; // false: Enter is the screen's own (a filter that runs the search)
    bool focoDeVolta = true; // false: after the question the focus goes on where the user took it
};

// The code fields of a screen, all behaving alike: digits only, Enter moves
// on, F2 (or the button beside) opens the lookup, and leaving the field
// shows the name or asks whether to look the right one up.
class CamposDeCodigo : public QObject
{
public:
    CamposDeCodigo(shell::IContextoDoMenu &contexto, QWidget *dono);

    // `empresa` gives the register company of the codes, when `porEmpresa`.
    void Ligar(QLineEdit *campo, QLabel *rotulo, DefinicaoDoCampo definicao,
               std::function<qint64()> empresa = {});
    void Pesquisar(QLineEdit *campo);
    // Looks the typed code up and shows its name; false when not found.
    bool Conferir(QLineEdit *campo);
    // Every leaving of a field checks it, also when its text is as it was
    // at the last check: an empty field shows its "<Todos>", an unknown
    // code asks again. Set before the fields are tied.
    void ConferirACadaSaida(bool sim) { m_aCadaSaida = sim; }

    // The typed code; none when empty.
    static std::optional<qint64> Codigo(const QLineEdit *campo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Ligacao
    {
        QLineEdit *campo;
        QLabel *rotulo;
        DefinicaoDoCampo definicao;
        std::function<qint64()> empresa;
    };
    Ligacao *ligacao(QObject *campo);

    shell::IContextoDoMenu &m_contexto;
    QList<Ligacao> m_ligacoes;
    bool m_conferindo = false;
    bool m_aCadaSaida = false;
};

} // namespace vx::stock

#pragma once

#include "core/util/Error.h"

#include <QString>
#include <QStringList>

class QObject;

// The program's optional modules (charts, printing, serial ports, SVG) are
// Qt plugins beside it, loaded the first time a screen needs one: their Qt
// libraries then stay out of every start of the program.
namespace vx {

class CarregadorDeModulos
{
public:
    // The folders looked in, in order: $VENDRIX_MODULOS when set, then
    // <program folder>/../lib/vendrix (the installed layout, and the build
    // tree's, whose programs sit in bin/, tests/ and bench/).
    CarregadorDeModulos();
    explicit CarregadorDeModulos(QStringList pastas);

    // The plugin's root object (owned by Qt's plugin loader, alive until the
    // program ends), or nullptr with the reason in `erro`.
    QObject *carregar(const QString &nome, QString *erro) const;

    // The interface the module answers with, or nullptr with the reason.
    template<class Interface>
    Interface *carregar(const QString &nome, const char *iid, QString *erro) const
    {
        QObject *raiz = carregar(nome, erro);
        if (!raiz)
            return nullptr;
        auto *i = static_cast<Interface *>(raiz->qt_metacast(iid));
        if (!i && erro)
            *erro = QStringLiteral("o arquivo %1 não é o módulo esperado").arg(nome);
        return i;
    }

    const QStringList &pastas() const { return m_pastas; }

private:
    QStringList m_pastas;
};

// A module loaded once, when first asked for: its interface, or why it could
// not be loaded, told the user as "Não foi possível carregar o módulo de
// <o que>: <motivo>".
template<class Interface>
class ModuloCarregado
{
public:
    ModuloCarregado(const QString &nome, const char *iid, const QString &oQue,
                    const CarregadorDeModulos &carregador = CarregadorDeModulos())
    {
        QString erro;
        m_modulo = carregador.carregar<Interface>(nome, iid, &erro);
        if (!m_modulo)
            m_falha = QStringLiteral("Não foi possível carregar o módulo de %1: %2").arg(oQue, erro);
    }

    Interface *modulo() const { return m_modulo; }
    const QString &falha() const { return m_falha; }
    Interface &exigir() const
    {
        if (!m_modulo)
            throw Error(m_falha);
        return *m_modulo;
    }

private:
    Interface *m_modulo = nullptr;
    QString m_falha;
};

} // namespace vx

#pragma once

#include <QString>
#include <QStringList>

namespace vx {

class Session;

// What the main data module needs of the world around it. The screens (or
// tests) plug these in; the module itself never draws anything. Message
// boxes go through the dialog service (core/ui/WidgetDialogService.h).

// The shared progress window: a step title and a message shown on top
// before a long blocking step.
class IStatusProcessamento
{
public:
    virtual ~IStatusProcessamento() = default;
    virtual void IniciarEtapa(const QString &AEtapa, const QString &AMensagem) = 0;
    virtual void FinalizarEtapa() = 0;
};

// The schema migration, run on the main connection by the first connect
// after a login. Raises vx::Error with its own message on failure.
class ConferenciaDoEsquema;
class iProgressoDaAtualizacao;

class IAtualizadorDoBanco
{
public:
    virtual ~IAtualizadorDoBanco() = default;
    virtual void AtualizarBanco(Session &conexao) = 0;
    // A look that only read, taken on the connection about to be checked
    // (it outlives the next run); the next run may spare its reads. Once.
    virtual void DefinirConferencia(const ConferenciaDoEsquema *) {}
    // The window that shows the run's steps (null: none); it outlives the
    // runs made while it is set.
    virtual void DefinirProgresso(iProgressoDaAtualizacao *) {}
    // What the last run left for the user to mend, in Portuguese.
    virtual QStringList Avisos() const { return {}; }
};

} // namespace vx

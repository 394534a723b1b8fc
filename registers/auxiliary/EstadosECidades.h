#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
struct Setting;
}

namespace vx::registers {

// One state (t_uf) with its tax rates.
struct Estado
{
    int cduf = 0; // 0: not saved yet
    QString deuf, uf;
    Currency icms, agr, fcp;
};

// "Cadastro de UF": the states' reads and writes.
class CadastroDeEstados
{
public:
    explicit CadastroDeEstados(Session &session) : m_session(session) {}

    std::optional<Estado> Carregar(int cduf);
    // Inserts (key read back) or updates; returns the key.
    int Salvar(Estado &e);
    // Refused ("Existem cidades cadastradas para esta UF, impossível
    // excluir!") while a city names the state by its abbreviation or by its
    // code, so that no city is left without its state.
    void Excluir(int cduf);
    // Every state: code, description and abbreviation, by description.
    QList<Estado> Listar();

private:
    Session &m_session;
};

// One city (t_cid).
struct Cidade
{
    int autocod = 0; // 0: not saved yet
    QString decid;
    int cduf = 0;
    QString uf; // the abbreviation of the state `cduf`, written by Salvar
    int ibge = 0; // 0: missing
    QString ddd;
    bool zonaFranca = false;
};

// "Cadastro de Cidades" and the list of cities without an IBGE code.
class CadastroDeCidades
{
public:
    explicit CadastroDeCidades(Session &session) : m_session(session) {}

    std::optional<Cidade> Carregar(int autocod);
    // Inserts (key read back) or updates; `uf` is taken from the chosen
    // state. Refused without a name or without a registered state.
    int Salvar(Cidade &c);
    // Refused with the message of a register in use while a column marked as
    // holding a city (a district's, a customer's …) holds it.
    void Excluir(int autocod);

    // The cities whose IBGE code is missing (null or 0): key, name, the
    // state's description and the code, by state abbreviation.
    struct SemIbge
    {
        int autocod = 0;
        QString decid, deuf;
        int ibge = 0;
    };
    QList<SemIbge> CidadesSemIbge();
    // Stores the IBGE code alone.
    void DefinirIbge(int autocod, int ibge);

private:
    Session &m_session;
};

// The statistics institute's territorial-area search for a city name: the
// host of the setting, the page's path, the name URL-encoded.
QString EnderecoDaPesquisaIbge(const QString &host, const QString &cidade);
const Setting &EnderecoDoIbge();

} // namespace vx::registers

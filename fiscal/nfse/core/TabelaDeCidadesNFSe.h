#pragma once

#include "core/util/IniFile.h"

#include <QString>

namespace vx::nfse {

// The city table of the service invoice: one section per IBGE code (Nome,
// UF, Provedor, Versao, Params and endpoints) and one per city system (the
// endpoints its cities share). The program carries it compiled in
// (fiscal/nfse/providers/data, rebuilt with scripts/gerar-cidades-nfse); the
// file "cidades-nfse.ini" of the Vendrix home adds sections and replaces
// keys, for a city that moved system or an address that changed.
class TabelaDeCidadesNFSe
{
public:
    static QString TextoEmbutido();
    static QString ArquivoDeAcrescimos(); // "cidades-nfse.ini" in the Vendrix home

    // The built-in table with the override file's sections and keys over it.
    // An override file that cannot be read raises vx::Error naming it.
    static TabelaDeCidadesNFSe Carregar();
    static TabelaDeCidadesNFSe DoTexto(const QString &texto);
    void Acrescentar(const vx::IniFile &acrescimos);

    const vx::IniFile &Ini() const { return m_ini; }
    QString Valor(const QString &secao, const QString &chave, const QString &padrao = {}) const
    {
        return m_ini.value(secao, chave, padrao);
    }
    bool ExisteSecao(const QString &secao) const;

private:
    vx::IniFile m_ini;
};

// The name of a city of the table given (null: none) and, in `uf`, its
// state; both empty for a code the table does not hold.
QString NomeDoMunicipioNaTabela(const vx::IniFile *tabela, int codigo, QString &uf);

} // namespace vx::nfse

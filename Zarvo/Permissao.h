#pragma once
namespace zarvo::Permissao { void pedir(); }
